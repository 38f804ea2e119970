#include "engine/tasks/task_scheduler.h"

#include <cassert>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/time/game_time.h"

namespace engine {

TaskScheduler::TaskScheduler() {
  records_.resize(1);  // slot 0 means "no task"
}

TaskScheduler::~TaskScheduler() {
  StopAll();
}

TaskScheduler& TaskScheduler::Current() {
  return Runtime::Current().Get<TaskScheduler>();
}

TaskHandle TaskScheduler::Start(Task task, TaskOwner* owner) {
  if (!task.IsValid() || task.IsDone()) return {};
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
    // Room for every slot to be free at once, taken now while starting a task allocates
    // anyway, so that a task ending never does.
    if (free_.capacity() < records_.capacity()) free_.reserve(records_.capacity());
  }
  Record& r = records_[slot];
  r.root = task.Release();
  r.leaf = r.root;
  r.owner = owner;
  r.active = true;
  r.running = false;
  r.stopRequested = false;
  r.failed = false;
  r.wait = WaitKind::None;
  ++running_;
  if (owner) ++owner->runningTasks_;
  const TaskHandle handle(slot, r.generation);
  Resume(slot);
  return handle;
}

bool TaskScheduler::IsDue(const Record& r, double now, std::uint64_t frame) const {
  if (!r.active || r.running || frame < r.wakeFrame) return false;
  switch (r.wait) {
    case WaitKind::None:
      return false;
    case WaitKind::Frame:
      return true;
    case WaitKind::Seconds:
      return now + Time::kDueEpsilon >= r.wakeTime;
    case WaitKind::Until:
      return r.check(r.context);
    case WaitKind::TaskEnded:
      return !IsRunning(r.awaitedSlot, r.awaitedGeneration);
  }
  return false;
}

void TaskScheduler::ResumeDue(double now, std::uint64_t frame) {
  // Tasks started while resuming have already run to their first wait; they are not due now.
  const std::size_t count = records_.size();
  for (std::uint32_t slot = 1; slot < count; ++slot) {
    if (IsDue(records_[slot], now, frame)) Resume(slot);
  }
}

void TaskScheduler::Resume(std::uint32_t slot) {
  const int previous = current_;
  current_ = static_cast<int>(slot);
  {
    Record& r = records_[slot];
    r.running = true;
    r.wait = WaitKind::None;
    std::coroutine_handle<> leaf = r.leaf;
    leaf.resume();  // may start tasks and grow records_: look the record up again below
  }
  current_ = previous;
  Record& r = records_[slot];
  r.running = false;
  if (r.root.done() || r.stopRequested || r.failed) Free(slot);
}

void TaskScheduler::Free(std::uint32_t slot) {
  Record& r = records_[slot];
  if (!r.active) return;
  if (r.running) {
    // A task asked to stop itself (or its owner was disabled from inside it): its frame is on
    // the stack, so it is destroyed once it suspends.
    r.stopRequested = true;
    return;
  }
  Task::Handle root = r.root;
  TaskOwner* owner = r.owner;
  r.root = {};
  r.leaf = {};
  r.owner = nullptr;
  r.active = false;
  r.wait = WaitKind::None;
  ++r.generation;
  free_.push_back(slot);
  --running_;
  if (owner) --owner->runningTasks_;
  if (root) root.destroy();  // destroys the frames of awaited tasks with it
}

bool TaskScheduler::IsRunning(std::uint32_t slot, std::uint32_t generation) const {
  return slot != 0 && slot < records_.size() && records_[slot].active &&
         records_[slot].generation == generation && !records_[slot].stopRequested;
}

void TaskScheduler::Stop(std::uint32_t slot, std::uint32_t generation) {
  if (IsRunning(slot, generation)) Free(slot);
}

void TaskScheduler::StopOwnedBy(const TaskOwner* owner) {
  for (std::uint32_t slot = 1; slot < records_.size() && owner->runningTasks_ > 0; ++slot) {
    if (records_[slot].active && records_[slot].owner == owner) Free(slot);
  }
}

void TaskScheduler::StopAll() {
  for (std::uint32_t slot = 1; slot < records_.size(); ++slot) Free(slot);
}

TaskScheduler::Record& TaskScheduler::CurrentRecord() {
  assert(current_ > 0 && "Awaited outside a task started by the runtime");
  return records_[static_cast<std::size_t>(current_)];
}

void TaskScheduler::SetLeaf(std::coroutine_handle<> h) {
  CurrentRecord().leaf = h;
}

TaskScheduler::Record& TaskScheduler::Park(std::coroutine_handle<> h, WaitKind wait) {
  Record& r = CurrentRecord();
  r.leaf = h;
  r.wait = wait;
  // Never due in the frame that started the wait.
  r.wakeFrame = Time::frameCount() + 1;
  return r;
}

void TaskScheduler::SuspendForSeconds(std::coroutine_handle<> h, float seconds) {
  Park(h, WaitKind::Seconds).wakeTime = Time::timeAsDouble() + seconds;
}

void TaskScheduler::SuspendForFrame(std::coroutine_handle<> h) {
  Park(h, WaitKind::Frame);
}

void TaskScheduler::SuspendUntil(std::coroutine_handle<> h, bool (*check)(void*), void* context) {
  Record& r = Park(h, WaitKind::Until);
  r.check = check;
  r.context = context;
}

bool TaskScheduler::WouldAwaitItself(std::uint32_t slot, std::uint32_t generation) const {
  // Follow the chain of tasks awaiting tasks from the one to be awaited; every task in it
  // waits on the next, so the chain is at most as long as the table.
  for (std::size_t steps = 0; steps < records_.size(); ++steps) {
    if (!IsRunning(slot, generation)) return false;
    if (static_cast<int>(slot) == current_) return true;
    const Record& r = records_[slot];
    if (r.wait != WaitKind::TaskEnded) return false;
    slot = r.awaitedSlot;
    generation = r.awaitedGeneration;
  }
  return false;
}

void TaskScheduler::SuspendUntilEnded(std::coroutine_handle<> h, std::uint32_t slot,
                                      std::uint32_t generation) {
  const bool cycle = WouldAwaitItself(slot, generation);
  Record& r = Park(h, WaitKind::TaskEnded);
  r.awaitedSlot = slot;
  r.awaitedGeneration = generation;
  if (!cycle) return;
  Log::Error(
      "A task awaits itself (its own handle, or a task that is waiting for it) and could never "
      "go on; it is ended. Await another task, or Wait/NextFrame/WaitUntil instead");
  r.failed = true;
}

void TaskScheduler::MarkCurrentFailed() {
  if (current_ > 0) records_[static_cast<std::size_t>(current_)].failed = true;
}

bool TaskScheduler::CurrentEnding() const {
  if (current_ <= 0) return false;
  const Record& r = records_[static_cast<std::size_t>(current_)];
  return r.failed || r.stopRequested;
}

// ---- awaitables -------------------------------------------------------------------------

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  std::coroutine_handle<> next = h.promise().continuation;
  TaskScheduler& scheduler = TaskScheduler::Current();
  // A task that was stopped or failed inside this child does not go back to its parent.
  if (!next || scheduler.CurrentEnding()) return std::noop_coroutine();
  scheduler.SetLeaf(next);
  return next;
}

void Task::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A task ended with an error: ") + e.what());
  } catch (...) {
    Log::Error("A task ended with an unknown error");
  }
  TaskScheduler::Current().MarkCurrentFailed();
}

std::coroutine_handle<> Task::Awaiter::await_suspend(std::coroutine_handle<> parent) noexcept {
  TaskScheduler& scheduler = TaskScheduler::Current();
  // A task stopped from inside runs on only to its next suspension, which is this one: the
  // child never starts, and its frame goes with the parent's.
  if (scheduler.CurrentEnding()) return std::noop_coroutine();
  child.promise().continuation = parent;
  scheduler.SetLeaf(child);
  return child;
}

bool TaskHandle::IsRunning() const {
  return TaskScheduler::Current().IsRunning(slot_, generation_);
}

void TaskHandle::Stop() const {
  TaskScheduler::Current().Stop(slot_, generation_);
}

bool TaskHandle::Awaiter::await_ready() const noexcept {
  return !TaskScheduler::Current().IsRunning(slot, generation);
}

void TaskHandle::Awaiter::await_suspend(std::coroutine_handle<> h) const noexcept {
  TaskScheduler::Current().SuspendUntilEnded(h, slot, generation);
}

void WaitForSeconds::Awaiter::await_suspend(std::coroutine_handle<> h) const noexcept {
  TaskScheduler::Current().SuspendForSeconds(h, seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const noexcept {
  TaskScheduler::Current().SuspendForFrame(h);
}

void SuspendUntil(std::coroutine_handle<> h, bool (*check)(void*), void* context) noexcept {
  TaskScheduler::Current().SuspendUntil(h, check, context);
}

}  // namespace engine
