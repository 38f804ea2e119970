#pragma once
// Base of the gesture recognisers registered with Gestures. A recogniser watches the raw
// pointer stream (after the interface has had it) and decides for itself when its gesture
// begins, goes on and ends.

#include <glm/glm.hpp>

namespace engine {

enum class GestureState {
  Possible,   // waiting: no gesture under way
  Began,      // just recognised, at this movement
  Executing,  // recognised and still moving
  Ended,      // finished with the release; Possible again at the next press
};

class GestureRecognizer {
 public:
  virtual ~GestureRecognizer() = default;
  GestureState state() const { return state_; }

 protected:
  friend class Gestures;
  // `overInteractableUi`: the press landed on an interface control the player can operate,
  // which keeps it for itself.
  virtual void OnPointerPressed(int pointerId, glm::vec2 position, bool overInteractableUi) = 0;
  virtual void OnPointerMoved(int pointerId, glm::vec2 position) = 0;
  virtual void OnPointerReleased(int pointerId, glm::vec2 position) = 0;

  void SetState(GestureState state) { state_ = state; }

 private:
  GestureState state_ = GestureState::Possible;
};

}  // namespace engine
