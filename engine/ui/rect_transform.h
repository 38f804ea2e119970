#pragma once
// Where an interface element sits inside its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle (0,0 its lower-left corner, 1,1 its
// upper-right). Anchors that coincide pin the element to a point; anchors that differ stretch
// it with the parent, `sizeDelta` then being how much larger than the anchor box it is.
// `pivot` is the element's own point (fractions of its size) that `anchoredPosition` places,
// measured from the pivot-weighted point of the anchor box; it is also the centre of scaling.
// Positions and sizes are in canvas units (see Canvas).
//
// The object's Transform still applies on top: its local x and y move the element (in the
// parent's units) and its local x and y scale grow or shrink it about the pivot, children
// included; that is what tweens of interface elements animate.
//
// An element without a RectTransform fills its parent.

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/ui/rect.h"

namespace engine {

class RectTransform : public Component {
 public:
  const glm::vec2& anchorMin() const { return anchorMin_; }
  const glm::vec2& anchorMax() const { return anchorMax_; }
  const glm::vec2& pivot() const { return pivot_; }
  const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
  const glm::vec2& sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(glm::vec2 value) { anchorMin_ = value; }
  void SetAnchorMax(glm::vec2 value) { anchorMax_ = value; }
  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  void SetPivot(glm::vec2 value) { pivot_ = value; }
  void SetAnchoredPosition(glm::vec2 value) { anchoredPosition_ = value; }
  void SetSizeDelta(glm::vec2 value) { sizeDelta_ = value; }
  // Fills the parent exactly.
  void StretchToParent();

  // The element's rectangle in its canvas's units, before its Transform's scale.
  Rect rect() const;
  // The element's rectangle on the screen, in pixels.
  Rect ScreenRect() const;

 private:
  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
