/*
 * Follows one pointer from press to release and turns its movements into pan events. A press
 * claims the pointer, movement past the threshold starts the pan, and the release ends it. While a
 * pointer is claimed, events from others are ignored.
 */
#include "engine/input/pan_gesture_recognizer.h"

#include "engine/app/screen.h"

namespace engine {

PanGestureRecognizer::PanGestureRecognizer(float minimumDistanceCentimeters) {
  SetMinimumDistanceCentimeters(minimumDistanceCentimeters);
}

void PanGestureRecognizer::SetMinimumDistanceCentimeters(float centimetres) {
  minimumDistanceCentimeters_ = centimetres > 0.0f ? centimetres : 0.0f;
}

float PanGestureRecognizer::MinimumDistancePixels() const {
  const float dpi = Screen::dpi() > 0.0f ? Screen::dpi() : kFallbackDpi;
  // For example, 0.5 cm at 96 dpi is 0.5 / 2.54 * 96, about 18.9 pixels.
  return minimumDistanceCentimeters_ / kCentimetresPerInch * dpi;
}

void PanGestureRecognizer::OnPointerPressed(int pointerId, glm::vec2 position,
                                            bool overInteractableUi) {
  if (pointerId_ != kNoPointer) return;  // a second finger does not restart the pan
  // Clears the Ended left by the last pan, even when the next line refuses this press.
  SetState(GestureState::Possible);
  if (overInteractableUi && !startsOnControls_) return;
  pointerId_ = pointerId;
  start_ = position;
  last_ = position;
}

void PanGestureRecognizer::OnPointerMoved(int pointerId, glm::vec2 position) {
  if (pointerId != pointerId_) return;
  const glm::vec2 step = position - last_;
  last_ = position;
  if (state() == GestureState::Possible) {
    // Measured straight from the press, not along the path. With 18.9 needed, moves to 18 and then
    // 19 pixels begin the pan with a step of 1, because last_ has already advanced.
    if (glm::length(position - start_) < MinimumDistancePixels()) return;
    SetState(GestureState::Began);
  } else {
    SetState(GestureState::Executing);
  }
  delta_ = step;
  onRecognized.Raise(step);
}

void PanGestureRecognizer::OnPointerReleased(int pointerId, glm::vec2 position) {
  if (pointerId != pointerId_) return;
  pointerId_ = kNoPointer;
  if (state() == GestureState::Possible) return;
  // A release away from the last movement still moved the pointer; report that first.
  if (position != last_) {
    delta_ = position - last_;
    last_ = position;
    SetState(GestureState::Executing);
    onRecognized.Raise(delta_);
  }
  SetState(GestureState::Ended);
  onCompleted.Raise(*this);
}

}  // namespace engine
