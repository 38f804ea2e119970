#pragma once
// Turns the interface tree into screen rectangles. Every element has a frame: its rectangle in
// canvas units and the mapping from canvas units to screen pixels, which the Transform scales
// of it and its parents shape. A child's frame follows from its parent's, so walks down the
// tree carry the frame along instead of climbing back up for every element.

#include <glm/glm.hpp>

#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class SceneObject;

struct UiFrame {
  Rect rect;               // canvas units
  glm::vec2 origin{0.0f};  // screen = origin + scale * canvas point
  glm::vec2 scale{1.0f};

  glm::vec2 ToScreen(glm::vec2 point) const { return origin + scale * point; }
  Rect ScreenRect() const { return Rect::FromMinMax(ToScreen(rect.min), ToScreen(rect.max())); }
};

class UiLayout {
 public:
  // The frame of any object; one outside every canvas is treated as a root canvas at scale 1.
  static UiFrame FrameOf(const SceneObject& object);
  // The frame of `child` given its parent's frame. A root canvas ignores `parentFrame`.
  static UiFrame ChildFrame(const UiFrame& parentFrame, const SceneObject& child);
  static Rect ScreenRectOf(const SceneObject& object) { return FrameOf(object).ScreenRect(); }
  // The nearest canvas at or above `object`, or nullptr when it is not interface.
  static Canvas* CanvasOf(const SceneObject& object);
  // The whole screen as a root canvas lays it out.
  static UiFrame RootFrame(const Canvas& rootCanvas);
};

}  // namespace engine
