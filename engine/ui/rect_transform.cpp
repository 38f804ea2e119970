/*
 * Asks UiLayout for both rectangles on each call and caches nothing, so changed anchors need no
 * refresh here.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_layout.h"

namespace engine {

// The pivot stays, as it cannot shift a box with no offset or extra size.
void RectTransform::StretchToParent() {
  anchorMin_ = glm::vec2(0.0f);
  anchorMax_ = glm::vec2(1.0f);
  anchoredPosition_ = glm::vec2(0.0f);
  sizeDelta_ = glm::vec2(0.0f);
}

Rect RectTransform::rect() const {
  return UiLayout::FrameOf(sceneObject()).rect;
}

Rect RectTransform::ScreenRect() const {
  return UiLayout::ScreenRectOf(sceneObject());
}

}  // namespace engine
