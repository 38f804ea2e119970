/*
 * Keeps the current runtime's recognisers in one list and passes raw pointer events to them in the
 * order they were added. Add, Remove and RemoveAll edit that list, while the Deliver calls all go
 * through Feed, which walks a second copy. A press and a release only pass through; a move also
 * reports back whether some recogniser left Possible during it.
 */
#include "engine/input/gestures.h"

#include <algorithm>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/input/gesture_recognizer.h"

namespace engine {
namespace {

struct Recognizers {
  std::vector<std::shared_ptr<GestureRecognizer>> registered;
  // The recognisers being fed, copied so that their events may change the registry meanwhile;
  // kept between deliveries so that feeding them does not allocate.
  std::vector<std::shared_ptr<GestureRecognizer>> feeding;
};

Recognizers& TheRecognizers() {
  return Runtime::Current().Get<Recognizers>();
}

template <class Deliver>
void Feed(Deliver deliver) {
  Recognizers& r = TheRecognizers();
  if (r.registered.empty()) return;
  // The copies share ownership, so a recogniser that removes itself during its own event is not
  // destroyed while that event is still running.
  r.feeding.assign(r.registered.begin(), r.registered.end());
  for (const auto& recognizer : r.feeding) {
    // One removed by an earlier recogniser's event is not fed any more.
    if (std::find(r.registered.begin(), r.registered.end(), recognizer) == r.registered.end())
      continue;
    deliver(*recognizer);
  }
  // Lets go of the shared ownership, so a removed recogniser does not live on until the next
  // event.
  r.feeding.clear();
}

}  // namespace

void Gestures::Add(std::shared_ptr<GestureRecognizer> recognizer) {
  if (!recognizer) return;
  auto& registered = TheRecognizers().registered;
  if (std::find(registered.begin(), registered.end(), recognizer) != registered.end()) return;
  registered.push_back(std::move(recognizer));
}

void Gestures::Remove(const GestureRecognizer& recognizer) {
  std::erase_if(TheRecognizers().registered, [&](const auto& r) { return r.get() == &recognizer; });
}

void Gestures::RemoveAll() {
  TheRecognizers().registered.clear();
}

std::size_t Gestures::Count() {
  return TheRecognizers().registered.size();
}

void Gestures::DeliverPress(int pointerId, glm::vec2 position, bool overInteractableUi) {
  Feed([&](GestureRecognizer& r) { r.OnPointerPressed(pointerId, position, overInteractableUi); });
}

bool Gestures::DeliverMove(int pointerId, glm::vec2 position) {
  bool began = false;
  Feed([&](GestureRecognizer& r) {
    // Read before the call, so a pan already Executing does not count as beginning again.
    const bool waiting = r.state() == GestureState::Possible;
    r.OnPointerMoved(pointerId, position);
    began |= waiting && r.state() != GestureState::Possible;
  });
  return began;
}

void Gestures::DeliverRelease(int pointerId, glm::vec2 position) {
  Feed([&](GestureRecognizer& r) { r.OnPointerReleased(pointerId, position); });
}

}  // namespace engine
