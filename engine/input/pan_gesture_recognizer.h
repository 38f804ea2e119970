#pragma once
// A one-finger drag. It is recognised once the pointer has moved `minimumDistanceCentimeters`
// from where it was pressed (converted with the display's DPI, 96 when the display does not
// say), and from then reports every movement until the release completes it. A press that
// lands on an interactable interface control never becomes a pan, so dragging a slider does
// not also drag what lies behind the interface; a page of buttons that turns by a swipe
// across them lets its pan start on its controls (SetStartsOnControls), and the press the pan
// takes is then no click.
//
//   auto pan = std::make_shared<PanGestureRecognizer>(0.5f);
//   panSubscription = pan->onRecognized.Add([this](glm::vec2 d) { Pan(d); });
//   Gestures::Add(pan);

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/input/gesture_recognizer.h"

namespace engine {

class PanGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr float kFallbackDpi = 96.0f;
  static constexpr float kCentimetresPerInch = 2.54f;

  explicit PanGestureRecognizer(float minimumDistanceCentimeters = 0.0f);

  // Every movement once recognised: the pointer's change of position in screen pixels since
  // the previous movement.
  Event<PanGestureRecognizer, glm::vec2> onRecognized;
  // The release that ends a recognised pan. A press released before it was recognised
  // completes nothing.
  Event<PanGestureRecognizer, const PanGestureRecognizer&> onCompleted;

  float minimumDistanceCentimeters() const { return minimumDistanceCentimeters_; }
  // Negative distances count as 0.
  void SetMinimumDistanceCentimeters(float centimetres);
  float MinimumDistancePixels() const;

  // Whether a press on an interactable control may become this pan (false by default).
  bool startsOnControls() const { return startsOnControls_; }
  void SetStartsOnControls(bool value) { startsOnControls_ = value; }

  // The last movement reported (zero before the first).
  glm::vec2 delta() const { return delta_; }
  // Where the press that started the current or last pan landed.
  glm::vec2 startPosition() const { return start_; }

 protected:
  void OnPointerPressed(int pointerId, glm::vec2 position, bool overInteractableUi) override;
  void OnPointerMoved(int pointerId, glm::vec2 position) override;
  void OnPointerReleased(int pointerId, glm::vec2 position) override;

 private:
  static constexpr int kNoPointer = -1;

  float minimumDistanceCentimeters_;
  bool startsOnControls_ = false;
  int pointerId_ = kNoPointer;
  glm::vec2 start_{0.0f};
  glm::vec2 last_{0.0f};
  glm::vec2 delta_{0.0f};
};

}  // namespace engine
