#pragma once
// Runs the world's tasks: resumes each one once its wait is over, stops them on request or
// with their owner. Records live in a slot table that only grows, so a steady frame of
// waiting tasks allocates nothing.

#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/tasks/task.h"
#include "engine/tasks/task_owner.h"

namespace engine {

class TaskScheduler {
 public:
  TaskScheduler();
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // The scheduler of the current runtime (the World's).
  static TaskScheduler& Current();

  // Starts `task` owned by `owner` (nullptr: runs until it ends) and runs it to its first wait.
  TaskHandle Start(Task task, TaskOwner* owner);
  // Resumes every task whose wait is over at game time `now` in frame `frame`.
  void ResumeDue(double now, std::uint64_t frame);
  void StopOwnedBy(const TaskOwner* owner);
  void StopAll();
  int RunningCount() const { return running_; }
  void Reserve(std::size_t count) {
    records_.reserve(count);
    free_.reserve(count);
  }

  // Used by the awaitables of task.h.
  bool IsRunning(std::uint32_t slot, std::uint32_t generation) const;
  void Stop(std::uint32_t slot, std::uint32_t generation);
  void SuspendForSeconds(std::coroutine_handle<> h, float seconds);
  void SuspendForFrame(std::coroutine_handle<> h);
  void SuspendUntil(std::coroutine_handle<> h, bool (*check)(void*), void* context);
  void SuspendUntilEnded(std::coroutine_handle<> h, std::uint32_t slot, std::uint32_t generation);
  void SetLeaf(std::coroutine_handle<> h);
  void MarkCurrentFailed();
  // The running task failed or was asked to stop: it must not resume any further frame.
  bool CurrentEnding() const;

 private:
  enum class WaitKind { None, Frame, Seconds, Until, TaskEnded };
  struct Record {
    Task::Handle root;
    std::coroutine_handle<> leaf;
    TaskOwner* owner = nullptr;
    std::uint32_t generation = 1;
    bool active = false;
    bool running = false;
    bool stopRequested = false;
    bool failed = false;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    std::uint64_t wakeFrame = 0;
    bool (*check)(void*) = nullptr;
    void* context = nullptr;
    std::uint32_t awaitedSlot = 0;
    std::uint32_t awaitedGeneration = 0;
  };

  bool IsDue(const Record& r, double now, std::uint64_t frame) const;
  // Awaiting that task from the current one would close a ring of tasks waiting on each other.
  bool WouldAwaitItself(std::uint32_t slot, std::uint32_t generation) const;
  void Resume(std::uint32_t slot);
  void Free(std::uint32_t slot);
  Record& CurrentRecord();
  // Records the current task's wait on `h`, due from the next frame on.
  Record& Park(std::coroutine_handle<> h, WaitKind wait);

  std::vector<Record> records_;
  std::vector<std::uint32_t> free_;
  int current_ = -1;
  int running_ = 0;
};

}  // namespace engine
