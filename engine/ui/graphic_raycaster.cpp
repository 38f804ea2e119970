/*
 * Walks the draw order backwards, canvases first and then the graphics in each, since what is
 * drawn last lies on top; the first match ends the search.
 */
#include "engine/ui/graphic_raycaster.h"

#include "engine/ui/canvas.h"

namespace engine {

GraphicRaycaster::GraphicRaycaster() {
  canvases_.reserve(32);
  graphics_.reserve(256);
}

Graphic* GraphicRaycaster::Raycast(glm::vec2 screenPoint) {
  UiDrawOrder::Canvases(canvases_);
  for (auto canvas = canvases_.rbegin(); canvas != canvases_.rend(); ++canvas) {
    // One list serves each canvas in turn.
    UiDrawOrder::Graphics(**canvas, graphics_);
    for (auto g = graphics_.rbegin(); g != graphics_.rend(); ++g)
      if (g->catchesPointer && g->screenRect.Contains(screenPoint)) return g->graphic;
  }
  return nullptr;
}

}  // namespace engine
