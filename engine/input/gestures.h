#pragma once
// The gesture recognisers in play. The pointer system feeds each of them every raw pointer
// event after the interface has seen it. Recognisers are shared: whoever adds one usually
// keeps it to read its state, and it stays registered until removed.
//
// A recogniser's events may add or remove recognisers (RemoveAll included): one removed is
// not fed the rest of the current pointer event, one added is fed from the next.

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class GestureRecognizer;

class Gestures {
 public:
  // Adding one already registered does nothing.
  static void Add(std::shared_ptr<GestureRecognizer> recognizer);
  static void Remove(const GestureRecognizer& recognizer);
  static void RemoveAll();
  static std::size_t Count();

  // From the pointer system.
  static void DeliverPress(int pointerId, glm::vec2 position, bool overInteractableUi);
  // True when a recogniser recognised its gesture at this movement.
  static bool DeliverMove(int pointerId, glm::vec2 position);
  static void DeliverRelease(int pointerId, glm::vec2 position);
};

}  // namespace engine
