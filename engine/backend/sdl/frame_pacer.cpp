#include "engine/backend/sdl/frame_pacer.h"

#include <time.h>

#include <utility>

namespace engine::sdl {
namespace {

// A swap that waits for the display takes most of a frame when the frame's own work is light;
// one that does not returns in microseconds. Half way between, averaged over a few frames, tells
// them apart even with a slow frame now and then.
constexpr double kVsyncShare = 0.25;
constexpr double kShareSmoothing = 0.2;

}  // namespace

FramePacer::FramePacer(double framesPerSecond, Now now, SleepUntil sleepUntil)
    : period_(std::chrono::duration_cast<Duration>(
          std::chrono::duration<double>(1.0 / (framesPerSecond > 0 ? framesPerSecond : 60.0)))),
      now_(std::move(now)),
      sleepUntil_(std::move(sleepUntil)) {}

void FramePacer::DefaultSleepUntil(Clock::time_point deadline) {
  // steady_clock is CLOCK_MONOTONIC on Linux; an absolute sleep does not drift with wake-ups.
  const auto since = deadline.time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  timespec until{};
  until.tv_sec = static_cast<time_t>(seconds.count());
  until.tv_nsec = static_cast<long>(std::chrono::nanoseconds(since - seconds).count());
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
  }
}

void FramePacer::BeforeSwap() {
  swapStart_ = now_();
}

void FramePacer::AfterSwap() {
  const Clock::time_point end = now_();
  const double share = std::chrono::duration<double>(end - swapStart_).count() /
                       std::chrono::duration<double>(period_).count();
  swapShare_ += (share - swapShare_) * kShareSmoothing;
  vsyncPaces_ = swapShare_ > kVsyncShare;
  if (vsyncPaces_) {
    started_ = false;
    return;
  }
  if (!started_) {
    // The first frame of a train is not held back; the next ones follow it a period apart.
    started_ = true;
    deadline_ = end;
    return;
  }
  deadline_ += period_;
  if (end > deadline_ + period_) {
    // Far behind: a stall, not a slow frame. Start again from now.
    deadline_ = end;
    return;
  }
  if (deadline_ > end) sleepUntil_(deadline_);
}

void FramePacer::Restart() {
  started_ = false;
}

}  // namespace engine::sdl
