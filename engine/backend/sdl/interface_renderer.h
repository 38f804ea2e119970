#pragma once
// The interface's drawing: the real UiRenderer once its header is in the tree, until then the
// image-only stand-in.

#if __has_include("engine/backend/sdl/ui_renderer.h")
#include "engine/backend/sdl/ui_renderer.h"
namespace engine::sdl {
using InterfaceRenderer = UiRenderer;
}
#else
#include "engine/backend/sdl/interim_ui_renderer.h"
namespace engine::sdl {
using InterfaceRenderer = InterimUiRenderer;
}
#endif
