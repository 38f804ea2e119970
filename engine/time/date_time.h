#pragma once
// A wall-clock moment: 100-nanosecond ticks since 0001-01-01 00:00:00 in the proleptic
// Gregorian calendar, and whether those ticks are UTC, local or unspecified. Conversions
// between local and UTC ask the current Clock for the zone offset, so tests can fix "now" and
// the zone.
//
// The packed 64-bit form (ToBinary) is what the game stores: the kind in bits 62-63 and the
// ticks in bits 0-61, where a local moment is stored as its UTC equivalent so that it means
// the same instant after the player changes zone.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
  // 9999-12-31 23:59:59.9999999.
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

  // 0001-01-01 00:00:00, unspecified.
  constexpr DateTime() = default;
  // Ticks outside [0, kMaxTicks] are clamped, with a warning.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // An impossible date or time (month 13, 31 April, 24:00) logs an error and gives
  // 0001-01-01 00:00:00.
  DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Unspecified);

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  engine::DayOfWeek DayOfWeek() const;

  // Midnight at the start of this day, same kind.
  DateTime Date() const;

  // Results beyond the representable range saturate at its ends, with a warning. Fractional
  // amounts round to the nearest tick.
  DateTime AddTicks(int64_t ticks) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddDays(double days) const;

  // Calendar days from a's date to b's date; times of day do not count, so 23:59 to 00:01 the
  // next day is one day. Negative when b's date is earlier. Kinds are not converted.
  static int WholeDaysBetween(DateTime a, DateTime b);

  // The date in the short form of the environment's LC_TIME locale ("31.12.2024", "12/31/24"),
  // falling back to the C form MM/DD/YY. The process-wide locale is left alone.
  std::string ToShortDateString() const;

  // Utc stays as it is; Local and Unspecified are taken as local time.
  DateTime ToUniversalTime() const;
  // Local stays as it is; Utc and Unspecified are taken as UTC.
  DateTime ToLocalTime() const;

  int64_t ToBinary() const;
  // Values whose ticks lie outside the range are clamped, with a warning; FromBinaryText
  // refuses them instead.
  static DateTime FromBinary(int64_t data);

  // ToBinary as decimal text, the form the preference store keeps.
  std::string ToBinaryText() const;
  // nullopt for anything but a whole decimal number that FromBinary accepts as it is.
  static std::optional<DateTime> FromBinaryText(std::string_view text);

  // Moments compare by ticks alone, whatever their kinds: convert first to compare instants.
  friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
  friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
