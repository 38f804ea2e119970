/*
 * Keeps delayed calls in the current runtime, in scheduling order, and runs those whose frame and
 * time have both come. A call is pending while its action is non-empty: running or cancelling it
 * empties the action, and RunDue later erases the entry.
 */
#include "engine/tasks/delay.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/time/game_time.h"

namespace engine {

std::vector<Delay::Call>& Delay::Calls() {
  return Runtime::Current().Get<Pending>().calls;
}

DelayHandle Delay::Seconds(float seconds, std::function<void()> action) {
  const std::uint64_t id = ++nextId_;
  Calls().push_back(
      {id, Time::timeAsDouble() + seconds, Time::frameCount() + 1, std::move(action)});
  return DelayHandle(id);
}

DelayHandle Delay::Frames(int frames, std::function<void()> action) {
  const std::uint64_t id = ++nextId_;
  // Zero and negative counts wait one frame: at frame 10, Frames(0) falls due at frame 11.
  const std::uint64_t wait = frames < 1 ? 1 : static_cast<std::uint64_t>(frames);
  Calls().push_back({id, 0.0, Time::frameCount() + wait, std::move(action)});
  return DelayHandle(id);
}

void Delay::RunDue(double now, std::uint64_t frame) {
  auto& calls = Calls();
  // An action may schedule further calls (appended, not due this frame) or cancel others.
  const std::size_t count = calls.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!calls[i].action || frame < calls[i].dueFrame || now + Time::kDueEpsilon < calls[i].dueTime)
      continue;
    // Moved out first, because the action may schedule calls and so reallocate the vector that
    // held it.
    std::function<void()> action = std::move(calls[i].action);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
    calls[i].action = nullptr;
    action();
  }
  // Ran and cancelled calls alike leave an empty action behind.
  std::erase_if(calls, [](const Call& c) { return !c.action; });
}

std::size_t Delay::PendingCount() {
  return static_cast<std::size_t>(std::count_if(Calls().begin(), Calls().end(),
                                                [](const Call& c) { return c.action != nullptr; }));
}

void Delay::Reserve(std::size_t count) {
  Calls().reserve(count);
}

void DelayHandle::Cancel() const {
  // Erasing here would shift entries under RunDue's loop when one action cancels another.
  for (auto& c : Delay::Calls())
    if (c.id == id_) c.action = nullptr;
}

bool DelayHandle::IsPending() const {
  for (const auto& c : Delay::Calls())
    if (c.id == id_ && c.action) return true;
  return false;
}

}  // namespace engine
