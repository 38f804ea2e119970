#pragma once
// The order in which the interface is drawn, bottom to top. The backend draws from it, and
// hit-testing walks it backwards, so what the player sees on top is what the pointer hits.
//
// Canvases draw in ascending sort order, equal orders in scene order. Within a canvas the tree
// draws depth first, a parent before its children and earlier siblings before later ones;
// canvases nested inside are left out, being drawn as canvases of their own. Inactive objects,
// disabled graphics and their subtrees are not drawn.

#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class Graphic;

struct DrawnGraphic {
  Graphic* graphic = nullptr;
  Rect screenRect;
  glm::vec2 pixelsPerUnit{1.0f};  // screen pixels per canvas unit here: the canvas's scale
                                  // times every Transform scale on the way down
  float alpha = 1.0f;             // the graphic's own alpha times its groups'
  bool catchesPointer = false;    // a raycast target whose groups all block raycasts
};

class UiDrawOrder {
 public:
  // Enabled canvases on active objects, bottom first. `out` is cleared first.
  static void Canvases(std::vector<Canvas*>& out);
  // The graphics of one canvas, bottom first. `out` is cleared first.
  static void Graphics(const Canvas& canvas, std::vector<DrawnGraphic>& out);
};

}  // namespace engine
