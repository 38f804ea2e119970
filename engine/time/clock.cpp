#include "engine/time/clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <ratio>

#include "engine/core/runtime_reset.h"

namespace engine {
namespace {

// 1970-01-01 00:00:00 in ticks.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

struct CurrentClock {
  std::mutex mutex;
  std::shared_ptr<const Clock> clock;
};

const std::shared_ptr<const Clock>& TheSystemClock() {
  static const std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
  return clock;
}

CurrentClock& Shared() {
  static CurrentClock current{{}, TheSystemClock()};
  return current;
}

int64_t FloorDiv(int64_t value, int64_t divisor) {
  const int64_t quotient = value / divisor;
  return (value % divisor < 0) ? quotient - 1 : quotient;
}

// Any thread may ask for the clock, so it is no runtime part (finding the current runtime is for
// the main thread); each new runtime gets the system clock back.
[[maybe_unused]] const bool registered = RuntimeReset::Register([] { Clock::SetCurrent(nullptr); });

}  // namespace

DateTime Clock::Now() const {
  const DateTime utc = UtcNow();
  return DateTime(utc.AddTicks(UtcOffsetTicks(utc)).Ticks(), DateTimeKind::Local);
}

std::shared_ptr<const Clock> Clock::Current() {
  CurrentClock& current = Shared();
  const std::lock_guard lock(current.mutex);
  return current.clock;
}

void Clock::SetCurrent(std::shared_ptr<const Clock> clock) {
  CurrentClock& current = Shared();
  const std::lock_guard lock(current.mutex);
  current.clock = clock ? std::move(clock) : TheSystemClock();
}

DateTime SystemClock::UtcNow() const {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  const auto sinceEpoch =
      std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime(kUnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

int64_t SystemClock::UtcOffsetTicks(DateTime utcMoment) const {
  const std::time_t seconds = static_cast<std::time_t>(
      FloorDiv(utcMoment.Ticks() - kUnixEpochTicks, DateTime::kTicksPerSecond));
  // localtime_r need not look at TZ again after the first call; tzset makes it.
  tzset();
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return 0;
  return static_cast<int64_t>(local.tm_gmtoff) * DateTime::kTicksPerSecond;
}

ShiftedClock::ShiftedClock(DateTime now) {
  DateTime utc = now;
  if (now.Kind() != DateTimeKind::Utc) {
    // The zone's offset at about that moment; near a daylight-saving change the hour named may
    // not exist, and the offset before the change is taken.
    const DateTime guess(now.Ticks(), DateTimeKind::Utc);
    utc = guess.AddTicks(-system_.UtcOffsetTicks(guess));
  }
  shiftTicks_ = utc.Ticks() - system_.UtcNow().Ticks();
}

FixedClock::FixedClock(DateTime utcNow, int64_t offsetTicks)
    : utcNow_(utcNow.Ticks(), DateTimeKind::Utc), offsetTicks_(offsetTicks) {}

void FixedClock::SetUtcNow(DateTime utcNow) {
  utcNow_ = DateTime(utcNow.Ticks(), DateTimeKind::Utc);
}

}  // namespace engine
