#include "engine/input/gestures.h"

#include <algorithm>
#include <utility>

#include "engine/core/runtime_reset.h"
#include "engine/input/gesture_recognizer.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<GestureRecognizer>> g_recognizers;
// The recognisers being fed, copied so that their events may change the registry meanwhile;
// kept between deliveries so that feeding them does not allocate.
std::vector<std::shared_ptr<GestureRecognizer>> g_feeding;

[[maybe_unused]] const bool registered = RuntimeReset::Register([] {
  g_recognizers.clear();
  g_feeding.clear();
});

template <class Deliver>
void Feed(Deliver deliver) {
  if (g_recognizers.empty()) return;
  g_feeding.assign(g_recognizers.begin(), g_recognizers.end());
  for (const auto& recognizer : g_feeding) {
    // One removed by an earlier recogniser's event is not fed any more.
    if (std::find(g_recognizers.begin(), g_recognizers.end(), recognizer) == g_recognizers.end())
      continue;
    deliver(*recognizer);
  }
  g_feeding.clear();
}

}  // namespace

void Gestures::Add(std::shared_ptr<GestureRecognizer> recognizer) {
  if (!recognizer) return;
  if (std::find(g_recognizers.begin(), g_recognizers.end(), recognizer) != g_recognizers.end())
    return;
  g_recognizers.push_back(std::move(recognizer));
}

void Gestures::Remove(const GestureRecognizer& recognizer) {
  std::erase_if(g_recognizers, [&](const auto& r) { return r.get() == &recognizer; });
}

void Gestures::RemoveAll() {
  g_recognizers.clear();
}

std::size_t Gestures::Count() {
  return g_recognizers.size();
}

void Gestures::DeliverPress(int pointerId, glm::vec2 position, bool overInteractableUi) {
  Feed([&](GestureRecognizer& r) { r.OnPointerPressed(pointerId, position, overInteractableUi); });
}

bool Gestures::DeliverMove(int pointerId, glm::vec2 position) {
  bool began = false;
  Feed([&](GestureRecognizer& r) {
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
