#pragma once
// What a component implements to hear the pointer. The same handlers serve interface elements
// and 3D objects with a BoxCollider: the pointer system finds the object under the pointer and
// calls the nearest object (itself, then its parents) that has any of these handlers.
//
//   down   when a press lands on the object;
//   drag   for every movement while the press that landed there is held;
//   up     when that press ends, wherever the pointer is then;
//   click  after up, when the release is over the same object;
//   enter  when a mouse moving with no button down comes over the interface element (or a
//          child of it), from anywhere else;
//   exit   when that mouse moves off it again, or onto another element that hears enter or
//          exit. Only interface elements hear these two: a hovering mouse has nothing to say to
//          the block; a finger, which moves only while pressed, never hovers.
//
// Every enabled component of that object implementing the handler is called, in the order the
// components were added.

#include <glm/glm.hpp>

namespace engine {

class SceneObject;

struct PointerEventData {
  glm::vec2 position{0.0f};            // screen pixels, origin bottom-left
  glm::vec2 pressPosition{0.0f};       // where the press that this event belongs to began
  glm::vec2 delta{0.0f};               // movement since the previous event of this pointer
  int pointerId = 0;                   // 0 is the mouse or the first finger
  SceneObject* pressTarget = nullptr;  // the object that received the press, if any
  // A gesture recogniser took this press for its gesture (a pan began) before this event: the
  // press has become a drag of something else, and is no tap.
  bool gestureRecognized = false;
};

class IPointerDownHandler {
 public:
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;

 protected:
  virtual ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
 public:
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;

 protected:
  virtual ~IPointerUpHandler() = default;
};

class IPointerClickHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;

 protected:
  virtual ~IPointerClickHandler() = default;
};

class IDragHandler {
 public:
  virtual void OnDrag(const PointerEventData& eventData) = 0;

 protected:
  virtual ~IDragHandler() = default;
};

class IPointerEnterHandler {
 public:
  virtual void OnPointerEnter(const PointerEventData& eventData) = 0;

 protected:
  virtual ~IPointerEnterHandler() = default;
};

class IPointerExitHandler {
 public:
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;

 protected:
  virtual ~IPointerExitHandler() = default;
};

}  // namespace engine
