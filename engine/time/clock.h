#pragma once
// The wall clock the game reads "now" and the time zone from. Everything asks Clock::Current(),
// so a test can set today's date or the player's zone with a FixedClock.

#include <cstdint>
#include <memory>

#include "engine/time/date_time.h"

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;

  virtual DateTime UtcNow() const = 0;
  // Local time minus UTC at that instant, in ticks; it changes with daylight saving.
  virtual int64_t UtcOffsetTicks(DateTime utcMoment) const = 0;

  // Local kind.
  DateTime Now() const;

  // The system clock until SetCurrent replaces it; a runtime reset puts it back.
  static std::shared_ptr<const Clock> Current();
  // nullptr returns to the system clock.
  static void SetCurrent(std::shared_ptr<const Clock> clock);
};

// The machine's clock and zone (TZ is honoured, also when it changes while running).
class SystemClock final : public Clock {
 public:
  DateTime UtcNow() const override;
  int64_t UtcOffsetTicks(DateTime utcMoment) const override;
};

// The machine's clock and zone moved by a fixed amount, so that "now" starts at a moment of the
// developer's choosing and goes on ticking from there.
class ShiftedClock final : public Clock {
 public:
  // `now` in UTC, or local (or unspecified) taken in the machine's zone.
  explicit ShiftedClock(DateTime now);

  DateTime UtcNow() const override { return system_.UtcNow().AddTicks(shiftTicks_); }
  int64_t UtcOffsetTicks(DateTime utcMoment) const override {
    return system_.UtcOffsetTicks(utcMoment);
  }

 private:
  SystemClock system_;
  int64_t shiftTicks_ = 0;
};

// A clock that stands still until told to move, in a zone with one fixed offset.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(DateTime utcNow, int64_t offsetTicks = 0);

  DateTime UtcNow() const override { return utcNow_; }
  int64_t UtcOffsetTicks(DateTime) const override { return offsetTicks_; }

  // Taken as UTC whatever its kind.
  void SetUtcNow(DateTime utcNow);
  void SetOffsetTicks(int64_t offsetTicks) { offsetTicks_ = offsetTicks; }
  void Advance(double seconds) { utcNow_ = utcNow_.AddSeconds(seconds); }

 private:
  DateTime utcNow_;
  int64_t offsetTicks_;
};

}  // namespace engine
