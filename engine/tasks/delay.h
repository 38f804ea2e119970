#pragma once
// Delayed calls: run an action after some seconds of game time or after some frames.
// Due calls run once per frame, after the tasks resume. The pending calls belong to the runtime
// (a new World starts with none); handle ids are never reused, so an old handle never names a
// new call.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class DelayHandle {
 public:
  DelayHandle() = default;
  void Cancel() const;
  bool IsPending() const;

 private:
  friend class Delay;
  explicit DelayHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

class Delay {
 public:
  static DelayHandle Seconds(float seconds, std::function<void()> action);
  static DelayHandle Frames(int frames, std::function<void()> action);

  // Runs the calls that are due; called by the world once per frame.
  static void RunDue(double now, std::uint64_t frame);
  static std::size_t PendingCount();
  // Room for `count` pending calls before scheduling one allocates.
  static void Reserve(std::size_t count);

 private:
  friend class DelayHandle;
  struct Call {
    std::uint64_t id;
    double dueTime;
    std::uint64_t dueFrame;
    std::function<void()> action;
  };
  struct Pending {
    std::vector<Call> calls;
  };
  static std::vector<Call>& Calls();
  static inline std::uint64_t nextId_ = 0;
};

}  // namespace engine
