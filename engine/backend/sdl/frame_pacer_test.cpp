#include "engine/backend/sdl/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::sdl {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// A pretend clock the frames advance by hand; sleeping moves it to the deadline.
class FakeTime {
 public:
  FramePacer MakePacer() {
    return FramePacer(
        60.0, [this] { return now; },
        [this](Clock::time_point until) {
          sleeps.push_back(until - now);
          if (until > now) now = until;
        });
  }
  // One frame: `work` before the swap, a swap of `swap`.
  void Frame(FramePacer& pacer, Clock::duration work, Clock::duration swap) {
    now += work;
    pacer.BeforeSwap();
    now += swap;
    pacer.AfterSwap();
  }

  Clock::time_point now{1s};
  std::vector<Clock::duration> sleeps;
};

TEST(FramePacerTest, WithoutVsyncFramesStartAPeriodApartWhateverTheirWork) {
  FakeTime time;
  FramePacer pacer = time.MakePacer();
  time.Frame(pacer, 2ms, 0ms);
  const Clock::time_point first = time.now;
  const Clock::duration works[] = {3ms, 9ms, 1ms, 12ms, 5ms, 15ms};
  for (Clock::duration work : works) time.Frame(pacer, work, 10us);
  EXPECT_FALSE(pacer.vsyncPaces());
  // Six more frames end exactly six periods after the first, despite uneven work.
  EXPECT_EQ(time.now - first, 6 * pacer.period());
}

TEST(FramePacerTest, ASlowFrameIsMadeUpByTheNextAndAStallStartsAfresh) {
  FakeTime time;
  FramePacer pacer = time.MakePacer();
  time.Frame(pacer, 1ms, 0ms);
  const Clock::time_point start = time.now;
  time.Frame(pacer, 20ms, 0ms);  // a little late: the next frame keeps the train
  time.Frame(pacer, 1ms, 0ms);
  EXPECT_EQ(time.now - start, 2 * pacer.period());

  time.Frame(pacer, 500ms, 0ms);  // a stall: no burst of frames to catch up
  const Clock::time_point afterStall = time.now;
  time.Frame(pacer, 1ms, 0ms);
  EXPECT_EQ(time.now - afterStall, pacer.period());
}

TEST(FramePacerTest, SwapsThatWaitForTheDisplayAreLeftToPaceAlone) {
  FakeTime time;
  FramePacer pacer = time.MakePacer();
  for (int i = 0; i < 20; ++i) time.Frame(pacer, 2ms, 14ms);
  EXPECT_TRUE(pacer.vsyncPaces());
  time.sleeps.clear();
  for (int i = 0; i < 5; ++i) time.Frame(pacer, 2ms, 14ms);
  EXPECT_TRUE(time.sleeps.empty());
  // When the driver stops waiting (the window moved to a display without vsync), the pacer
  // takes over again within a few frames.
  for (int i = 0; i < 20; ++i) time.Frame(pacer, 2ms, 0ms);
  EXPECT_FALSE(pacer.vsyncPaces());
  EXPECT_FALSE(time.sleeps.empty());
}

TEST(FramePacerTest, AfterIdlingTheFirstFrameIsNotHeldBack) {
  FakeTime time;
  FramePacer pacer = time.MakePacer();
  time.Frame(pacer, 1ms, 0ms);
  time.now += 2s;  // waited for events
  pacer.Restart();
  time.sleeps.clear();
  time.Frame(pacer, 1ms, 0ms);
  EXPECT_TRUE(time.sleeps.empty());
}

}  // namespace
}  // namespace engine::sdl
