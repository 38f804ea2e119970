#pragma once
// A control that picks a value between `minValue` and `maxValue` by the pointer's place along
// its rectangle: a press jumps the value there, dragging follows the pointer.
//
// `onPointerDown` and `onPointerUp` mirror every press and release the slider receives, also
// while it is not interactable, so that a listener (the zoom control) knows when the player
// holds it; the value itself moves only while interactable.

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/scene/pointer_handlers.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IDragHandler {
 public:
  Event<Slider, float> onValueChanged;
  Event<Slider> onPointerDown;
  Event<Slider> onPointerUp;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // Keeps the value inside the new range (raising onValueChanged if it moves).
  void SetRange(float minValue, float maxValue);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection direction) { direction_ = direction; }

  float value() const { return value_; }
  // Clamped to the range and, with whole numbers, rounded; raises onValueChanged on change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value as a fraction 0..1 of the range.
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  // True between a press on the slider and its release.
  bool isPressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;

 protected:
  void OnDisable() override { pressed_ = false; }

 private:
  float Constrain(float value) const;
  void SetFromPointer(glm::vec2 screenPoint);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  bool pressed_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
};

}  // namespace engine
