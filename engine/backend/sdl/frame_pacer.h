#pragma once
// Holds the frame rate when vsync does not (no swap interval, or one the driver accepts and
// ignores, as under Xvfb). After each present it looks at how long the swap took: swaps that
// wait for the display mean vsync paces the frames, and the pacer stays out of the way; swaps
// that return at once mean nobody does, and it sleeps until the frame's deadline. Deadlines
// follow each other a period apart, so small oversleeps do not add up; a frame that runs late
// by more than a period starts a new train instead of rushing to catch up.
//
// The clock and the sleep are passed in, so the arithmetic is tested without waiting.

#include <chrono>
#include <functional>

namespace engine::sdl {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  using Duration = std::chrono::nanoseconds;
  using Now = std::function<Clock::time_point()>;
  using SleepUntil = std::function<void(Clock::time_point)>;

  explicit FramePacer(double framesPerSecond = 60.0, Now now = Clock::now,
                      SleepUntil sleepUntil = DefaultSleepUntil);

  Duration period() const { return period_; }
  // True once swaps have been seen to wait for the display.
  bool vsyncPaces() const { return vsyncPaces_; }

  // Around the swap: BeforeSwap, swap, AfterSwap (which sleeps when nothing else paces).
  void BeforeSwap();
  void AfterSwap();
  // After the loop slept waiting for events: the next frame starts a new train.
  void Restart();

  static void DefaultSleepUntil(Clock::time_point deadline);

 private:
  Duration period_;
  Now now_;
  SleepUntil sleepUntil_;
  Clock::time_point swapStart_{};
  Clock::time_point deadline_{};
  bool started_ = false;
  // A running mean of the swap's share of the period.
  double swapShare_ = 0.0;
  bool vsyncPaces_ = false;
};

}  // namespace engine::sdl
