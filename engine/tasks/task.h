#pragma once
// Resumable tasks as C++20 coroutines:
//
//   Task Chest::Show() {
//     co_await Wait(0.5f);
//     co_await ExpandChest();   // another Task, run to its end
//   }
//   StartTask(Show());          // from a component: stops with the component
//
// A Task is lazy and move-only: nothing runs until a component (or the world, for tasks with
// no owner) starts it, or another task awaits it. Stopping a task destroys its frame and the
// frames of the tasks it awaits, so no stopped coroutine is ever resumed. A Task left unused
// is a mistake the compiler reports: it would never run.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class [[nodiscard]] Task {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Destroy(); }

  bool IsValid() const { return static_cast<bool>(handle_); }
  bool IsDone() const { return !handle_ || handle_.done(); }

  // Awaiting a task runs it inside the awaiting one, which continues when it ends.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return {handle_}; }

 private:
  friend class TaskScheduler;
  explicit Task(Handle handle) : handle_(handle) {}
  Handle Release() { return std::exchange(handle_, {}); }
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Names a started task so it can be stopped or awaited. Stale handles are harmless.
class TaskHandle {
 public:
  TaskHandle() = default;
  bool IsRunning() const;
  void Stop() const;

  struct Awaiter {
    std::uint32_t slot;
    std::uint32_t generation;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const noexcept { return {slot_, generation_}; }

 private:
  friend class TaskScheduler;
  TaskHandle(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

// Resumes on the first frame at which the scaled game clock has advanced by `seconds`
// (never in the frame that started the wait). Reusable: one object can serve any number of
// waits, so callers keep a cache of them per duration.
class WaitForSeconds {
 public:
  explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
  float seconds() const { return seconds_; }

  struct Awaiter {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const noexcept { return {seconds_}; }

 private:
  float seconds_;
};

inline WaitForSeconds Wait(float seconds) {
  return WaitForSeconds(seconds);
}

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the first frame (checked once per frame, after the component ticks) at which
// `predicate` answers true; continues at once when it already does.
template <class Predicate>
class WaitUntil {
 public:
  explicit WaitUntil(Predicate predicate) : predicate_(std::move(predicate)) {}
  bool await_ready() { return predicate_(); }
  void await_suspend(std::coroutine_handle<> h) noexcept {
    SuspendUntil(h, &WaitUntil::Check, this);
  }
  void await_resume() const noexcept {}

 private:
  static bool Check(void* self) { return static_cast<WaitUntil*>(self)->predicate_(); }
  Predicate predicate_;
};

// Registers `h` to resume when check(context) is true; used by WaitUntil.
void SuspendUntil(std::coroutine_handle<> h, bool (*check)(void*), void* context) noexcept;

}  // namespace engine
