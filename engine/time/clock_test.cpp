/*
 * Tests the replaceable current clock and the system, shifted and fixed clocks. The fixture resets
 * the runtime around each test and restores TZ, since both the current clock and the zone are
 * shared by the whole process. Tests of real time take readings before and after the call and
 * check that the result lies between them, so they need no exact moment.
 */
#include "engine/time/clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/runtime_reset.h"

namespace engine {
namespace {

constexpr int64_t kHour = DateTime::kTicksPerHour;
constexpr int64_t kMinute = DateTime::kTicksPerMinute;

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RuntimeReset::RunAll();
    // Copied into a string because a later setenv may invalidate getenv's pointer. It stays empty
    // when TZ was unset, so that TearDown removes the variable instead of setting it to "".
    if (const char* tz = std::getenv("TZ")) savedTz = tz;
  }
  void TearDown() override {
    if (savedTz)
      setenv("TZ", savedTz->c_str(), 1);
    else
      unsetenv("TZ");
    // Makes the C library reread TZ, so the last test's zone does not linger.
    tzset();
    RuntimeReset::RunAll();
  }

  std::optional<std::string> savedTz;
};

bool IsSystemClock(const std::shared_ptr<const Clock>& clock) {
  return dynamic_cast<const SystemClock*>(clock.get()) != nullptr;
}

TEST_F(ClockTest, CurrentIsTheSystemClockUntilReplacedAndAfterAReset) {
  EXPECT_TRUE(IsSystemClock(Clock::Current()));
  const auto fixed = std::make_shared<FixedClock>(DateTime(2020, 1, 1, DateTimeKind::Utc));
  Clock::SetCurrent(fixed);
  EXPECT_EQ(Clock::Current(), fixed);
  Clock::SetCurrent(nullptr);
  EXPECT_TRUE(IsSystemClock(Clock::Current()));
  Clock::SetCurrent(fixed);
  RuntimeReset::RunAll();
  EXPECT_TRUE(IsSystemClock(Clock::Current()));
}

TEST_F(ClockTest, FixedClockStandsStillUntilMovedAndNowIsLocal) {
  // The Local kind is ignored: 23:30 is taken as UTC, and the two-hour offset carries Now() past
  // midnight to 01:30 on 2 January.
  FixedClock clock(DateTime(2020, 1, 1, 23, 30, 0, DateTimeKind::Local), 2 * kHour);
  EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(clock.UtcNow().Ticks(), DateTime(2020, 1, 1, 23, 30, 0).Ticks());

  const DateTime now = clock.Now();
  EXPECT_EQ(now.Kind(), DateTimeKind::Local);
  EXPECT_EQ(now.Ticks(), DateTime(2020, 1, 2, 1, 30, 0).Ticks());

  clock.Advance(90.5);
  EXPECT_EQ(clock.UtcNow().Ticks(), DateTime(2020, 1, 1, 23, 31, 30, 500).Ticks());
  clock.SetOffsetTicks(-3 * kHour);
  EXPECT_EQ(clock.Now().Ticks(), DateTime(2020, 1, 1, 20, 31, 30, 500).Ticks());
  clock.SetUtcNow(DateTime(2021, 6, 1, DateTimeKind::Local));
  EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
}

int64_t RealTimeTicks() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // A tick is 100 nanoseconds, hence the division.
  return DateTime(1970, 1, 1).Ticks() + now.tv_sec * DateTime::kTicksPerSecond + now.tv_nsec / 100;
}

TEST_F(ClockTest, SystemClockReadsTheRealTime) {
  const int64_t before = RealTimeTicks();
  const DateTime now = SystemClock().UtcNow();
  const int64_t after = RealTimeTicks();
  EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
  EXPECT_GE(now.Ticks(), before);
  EXPECT_LE(now.Ticks(), after);
}

TEST_F(ClockTest, SystemClockOffsetFollowsTzIncludingDaylightSaving) {
  struct Case {
    const char* tz;
    DateTime utc;
    int64_t offset;
  };
  // Rule strings rather than zone names, so no time zone database is needed.
  const char* berlin = "CET-1CEST,M3.5.0,M10.5.0/3";
  // POSIX zone strings count hours west of Greenwich as positive, so EST5 is UTC-5 and IST-5:30 is
  // UTC+5:30. The Berlin rule moves to summer time on the last Sunday of March at 02:00 local
  // time, which is 01:00 UTC on 2024-03-31. The 1900 row gives a negative time_t.
  const Case cases[] = {
      {"UTC0", DateTime(2024, 7, 1, DateTimeKind::Utc), 0},
      {"EST5", DateTime(2024, 7, 1, DateTimeKind::Utc), -5 * kHour},
      {"EST5", DateTime(1900, 6, 1, DateTimeKind::Utc), -5 * kHour},
      {"IST-5:30", DateTime(2024, 7, 1, DateTimeKind::Utc), 5 * kHour + 30 * kMinute},
      {berlin, DateTime(2024, 1, 15, DateTimeKind::Utc), kHour},
      {berlin, DateTime(2024, 7, 15, DateTimeKind::Utc), 2 * kHour},
      {berlin, DateTime(2024, 3, 31, 0, 59, 59, DateTimeKind::Utc), kHour},
      {berlin, DateTime(2024, 3, 31, 1, 0, 0, DateTimeKind::Utc), 2 * kHour},
      // Half a second before the change still belongs to the second before it.
      {berlin, DateTime(2024, 3, 31, 1, 0, 0, DateTimeKind::Utc).AddTicks(-5'000'000), kHour},
  };
  for (const Case& c : cases) {
    // No tzset here: UtcOffsetTicks must notice the new zone by itself.
    setenv("TZ", c.tz, 1);
    EXPECT_EQ(SystemClock().UtcOffsetTicks(c.utc), c.offset) << c.tz << " " << c.utc.Year();
  }
}

TEST_F(ClockTest, ShiftedClockStartsAtTheMomentAskedForAndGoesOnTicking) {
  setenv("TZ", "EST5", 1);
  struct Case {
    const char* name;
    DateTime asked;
    DateTime utcStart;
  };
  // Under EST5, 09:00 local is 14:00 UTC.
  const Case cases[] = {
      {"UTC", DateTime(2027, 1, 2, 9, 0, 0, DateTimeKind::Utc),
       DateTime(2027, 1, 2, 9, 0, 0, DateTimeKind::Utc)},
      {"local, in the machine's zone", DateTime(2027, 1, 2, 9, 0, 0, DateTimeKind::Local),
       DateTime(2027, 1, 2, 14, 0, 0, DateTimeKind::Utc)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t before = RealTimeTicks();
    const ShiftedClock clock(c.asked);
    const DateTime first = clock.UtcNow();
    // Spans both the reading inside the constructor and the one in UtcNow, so it is the most by
    // which the first value can have run past the requested start.
    const int64_t elapsed = RealTimeTicks() - before;
    EXPECT_EQ(first.Kind(), DateTimeKind::Utc);
    EXPECT_GE(first.Ticks(), c.utcStart.Ticks());
    EXPECT_LE(first.Ticks(), c.utcStart.Ticks() + elapsed);
    EXPECT_EQ(clock.UtcOffsetTicks(first), -5 * kHour);
    EXPECT_GE(clock.UtcNow().Ticks(), first.Ticks()) << "it keeps time";
  }
}

}  // namespace
}  // namespace engine
