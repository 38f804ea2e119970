/*
 * Computes frames from the top down: a root canvas starts from the screen, and ChildFrame applies
 * anchors, then local position, then scale. FrameOf recurses up to the nearest root canvas or the
 * scene root and applies ChildFrame on the way back.
 */
#include "engine/ui/ui_layout.h"

#include "engine/app/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

glm::vec2 ScreenSize() {
  return Screen::size();
}

bool IsRootCanvasObject(const SceneObject& object) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  return canvas && canvas->isRootCanvas();
}

}  // namespace

UiFrame UiLayout::RootFrame(const Canvas& rootCanvas) {
  const float s = rootCanvas.scaleFactor();
  // At scale 2 a 1280x720 screen is 640x360 units, which the mapping turns back into 1280x720
  // pixels.
  return {Rect{glm::vec2(0.0f), ScreenSize() / s}, glm::vec2(0.0f), glm::vec2(s)};
}

UiFrame UiLayout::ChildFrame(const UiFrame& parentFrame, const SceneObject& child) {
  // A nested canvas is not a root, so it is placed below like any other element.
  if (IsRootCanvasObject(child)) return RootFrame(*child.GetComponent<Canvas>());

  UiFrame frame = parentFrame;
  // Without a RectTransform the child keeps the parent's rectangle and scales about its centre.
  glm::vec2 pivotPoint = parentFrame.rect.center();
  if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
    const Rect& parent = parentFrame.rect;
    // Anchors are fractions of the parent. Anchors 0 to 1 across 1280 units with sizeDelta -20
    // give a width of 1260; with pivot 0.5 at 640 the left edge is 640 - 630 = 10.
    const glm::vec2 anchorMin = parent.min + parent.size * rt->anchorMin();
    const glm::vec2 anchorSize = parent.size * (rt->anchorMax() - rt->anchorMin());
    const glm::vec2 size = anchorSize + rt->sizeDelta();
    pivotPoint = anchorMin + anchorSize * rt->pivot() + rt->anchoredPosition();
    frame.rect = Rect{pivotPoint - size * rt->pivot(), size};
  }

  const Transform& t = child.transform();
  const glm::vec2 offset(t.localPosition().x, t.localPosition().y);
  // Rectangle and pivot move together before scaling, so the element's own scale does not shrink
  // its offset.
  frame.rect.min += offset;
  pivotPoint += offset;

  const glm::vec2 scale(t.localScale().x, t.localScale().y);
  // Under an unscaled parent, scale 0.5 about a pivot at x = 200 moves the origin to 100, and the
  // pivot still lands at 100 + 0.5 * 200 = 200.
  if (scale != glm::vec2(1.0f)) {
    // Scaling about the pivot: canvas point q lands where pivot + scale * (q - pivot) did.
    frame.origin = parentFrame.ToScreen(pivotPoint - scale * pivotPoint);
    frame.scale = parentFrame.scale * scale;
  }
  return frame;
}

UiFrame UiLayout::FrameOf(const SceneObject& object) {
  if (IsRootCanvasObject(object)) return RootFrame(*object.GetComponent<Canvas>());
  const SceneObject* parent = object.parent();
  // At a scene root without a root canvas, the object's own position, scale and anchors are not
  // applied.
  if (!parent) return UiFrame{Rect{glm::vec2(0.0f), ScreenSize()}};
  return ChildFrame(FrameOf(*parent), object);
}

Canvas* UiLayout::CanvasOf(const SceneObject& object) {
  return object.GetComponentInParent<Canvas>();
}

}  // namespace engine
