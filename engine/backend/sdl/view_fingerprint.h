#pragma once
// A number that changes whenever what the window would draw changes: the interface's graphics
// (place, colour, picture, text), the cubes' placements and looks, the camera and the
// background. While nothing animates, the loop draws only when it moves on, so a label changed
// by a timer still reaches the screen without the loop redrawing every frame to catch it.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ui_draw_order.h"

namespace engine {
class Canvas;
}

namespace engine::sdl {

class ViewFingerprint {
 public:
  ViewFingerprint();
  // `background`: the colours behind the scene, which the renderer keeps.
  std::uint64_t Take(const glm::vec3& backgroundTop, const glm::vec3& backgroundBottom);

 private:
  std::vector<Canvas*> canvases_;
  std::vector<DrawnGraphic> graphics_;
};

}  // namespace engine::sdl
