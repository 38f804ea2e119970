#pragma once
// What the window benches do to walk the game's menus as a hand would: tap a control and wait
// for a screen. Each takes the bench's own frame (which times and counts as that bench needs)
// and answers the reason it could not, or nothing.

#include <functional>
#include <string>

#include "engine/backend/sdl/window_runtime.h"
#include "game/screens/ui_manager.h"

namespace bench {

// A press and a release at the middle of the control NAME, a frame each.
std::string TapControl(engine::sdl::WindowRuntime& runtime, const char* name,
                       const std::function<void()>& frame);
// Frames until the screen is STATE, at most `mostFrames`.
std::string WaitForState(UIManager::State state, int mostFrames,
                         const std::function<void()>& frame);

}  // namespace bench
