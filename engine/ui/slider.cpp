/*
 * Turns presses and drags into a value: the pointer's place becomes a fraction of the rectangle,
 * then a value, which passes through Constrain before it is stored. Listeners hear of a change
 * only through SetValue, so changes of range or rounding go through it too.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_layout.h"

namespace engine {

void Slider::SetRange(float minValue, float maxValue) {
  minValue_ = std::min(minValue, maxValue);
  maxValue_ = std::max(minValue, maxValue);
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  SetValue(value_);
}

float Slider::Constrain(float value) const {
  // Only NaN differs from itself. Once stored it would never equal a new value, so SetValue would
  // raise on every call.
  if (value != value) value = minValue_;
  value = std::clamp(value, minValue_, maxValue_);
  return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value) {
  const float constrained = Constrain(value);
  if (constrained == value_) return;
  value_ = constrained;
  // The value is stored first, so a listener that reads value() sees the new one.
  onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Constrain(value);
}

float Slider::normalizedValue() const {
  const float span = maxValue_ - minValue_;
  return span > 0.0f ? (value_ - minValue_) / span : 0.0f;
}

void Slider::SetNormalizedValue(float fraction) {
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::SetFromPointer(glm::vec2 screenPoint) {
  const Rect r = UiLayout::ScreenRectOf(sceneObject());
  const bool horizontal =
      direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
  const int axis = horizontal ? 0 : 1;
  // A collapsed rectangle would divide by zero; the value stays as it was.
  if (r.size[axis] <= 0.0f) return;
  float fraction = (screenPoint[axis] - r.min[axis]) / r.size[axis];
  // On a RightToLeft slider 100 wide, a press 25 from the left gives 0.25, turned into 0.75.
  if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom)
    fraction = 1.0f - fraction;
  SetNormalizedValue(fraction);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
  pressed_ = true;
  if (IsInteractable()) SetFromPointer(eventData.position);
  onPointerDown.Raise();
}

void Slider::OnDrag(const PointerEventData& eventData) {
  if (pressed_ && IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  onPointerUp.Raise();
}

}  // namespace engine
