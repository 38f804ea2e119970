#pragma once
// A typical screen of the game's interface, made of in-memory art: the in-game bar (score, time
// and its draining bar, a pause button), a dialog on a dimmed backdrop (a card with its shadow,
// a title, rich body text, a primary and a quiet button), a radial timer and a caption. Tests
// draw it to look at, benchmarks to time a frame.

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace engine::sdl::testing {

struct SampleInterface {
  SceneObject* root = nullptr;
  Text* score = nullptr;  // changes while playing
  Text* time = nullptr;
};

// Registers its pictures and builds it under a root canvas scaled from a 720 × 1280 reference.
SampleInterface BuildSampleInterface();

}  // namespace engine::sdl::testing
