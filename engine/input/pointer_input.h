#pragma once
// Turns the backend's raw pointer events into handler calls (see pointer_handlers.h) and feeds
// the gesture recognisers. The backend queues events as they arrive; the frame delivers them,
// in order, at its first step.
//
// Where a press lands: the topmost interface graphic under the pointer that catches it (see
// GraphicRaycaster); if there is none, the nearest BoxCollider hit by the ray from the main
// camera's near plane through the point, passing through boxes the near plane has faded out
// (NearCut: what is not drawn solid is not tapped). From the object found, the nearest object
// upwards (itself first) that has a pointer handler is the press target: it hears down, every drag,
// and up when the press ends wherever the pointer is; it hears click when the release lands
// on it again. An interface element without handlers still takes the press, so what is
// covered by the interface cannot be tapped through it.

#include <glm/glm.hpp>

namespace engine {

class SceneObject;

enum class PointerAction { Press, Move, Release };

struct RawPointerEvent {
  PointerAction action = PointerAction::Press;
  glm::vec2 position{0.0f};  // screen pixels, origin bottom-left
  int pointerId = 0;         // 0 is the mouse or the first finger
};

class PointerInput {
 public:
  static constexpr int kMaxPointers = 10;

  // Makes the frame deliver pointer input. Safe to call again.
  static void Install();

  // From the backend. Pointer ids outside 0..kMaxPointers-1 are dropped with a warning.
  static void Queue(const RawPointerEvent& event);
  static void QueuePress(glm::vec2 position, int pointerId = 0) {
    Queue({PointerAction::Press, position, pointerId});
  }
  static void QueueMove(glm::vec2 position, int pointerId = 0) {
    Queue({PointerAction::Move, position, pointerId});
  }
  static void QueueRelease(glm::vec2 position, int pointerId = 0) {
    Queue({PointerAction::Release, position, pointerId});
  }

  // What a press at `screenPoint` would land on (before looking for handlers), or nullptr.
  static SceneObject* ObjectUnder(glm::vec2 screenPoint);
  // The object that would receive a press at `screenPoint`, or nullptr.
  static SceneObject* PressTargetUnder(glm::vec2 screenPoint);
  // True when the topmost interface element at `screenPoint` belongs to an interactable
  // control.
  static bool IsOverInteractableUi(glm::vec2 screenPoint);

  // The state of one pointer after the events delivered so far.
  static bool IsHeld(int pointerId);
  static glm::vec2 Position(int pointerId);
  // Pressed / released during the current frame's delivery.
  static bool WasPressedThisFrame(int pointerId);
  static bool WasReleasedThisFrame(int pointerId);

  // The frame's input step: delivers everything queued.
  static void DeliverQueued(float deltaTime);
};

}  // namespace engine
