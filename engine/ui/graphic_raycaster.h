#pragma once
// Finds what the pointer touches on the interface: the topmost graphic under a screen point
// that is a raycast target and whose canvas groups block raycasts. Groups that are merely not
// interactable still catch the pointer (their controls ignore it), so a dimmed window keeps
// taps from reaching what lies beneath.
//
// Keeps its working lists between calls, so hit-testing in play does not allocate.

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ui_draw_order.h"

namespace engine {

class Canvas;
class Graphic;

class GraphicRaycaster {
 public:
  GraphicRaycaster();
  // The topmost graphic at `screenPoint` (pixels, origin bottom-left), or nullptr.
  Graphic* Raycast(glm::vec2 screenPoint);

 private:
  std::vector<Canvas*> canvases_;
  std::vector<DrawnGraphic> graphics_;
};

}  // namespace engine
