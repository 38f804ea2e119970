/*
 * Keeps a date and time as a count of 100-nanosecond ticks since 0001-01-01 plus a kind, and works
 * out calendar fields from the count on request. The constructors and Add methods log when they
 * clamp or replace a value outside the years 1 to 9999, while ToUniversalTime and ToLocalTime
 * clamp silently. Zone offsets come from Clock::Current(), so those conversions and the binary
 * form of local times depend on the clock set when they are called. The binary form holds the kind
 * in the top two bits and stores local times as UTC.
 */
#include "engine/time/date_time.h"

#include <langinfo.h>
#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "engine/core/log.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

// 400 years hold 97 leap days, but a century cut from the start of the cycle has only 24, so four
// of those centuries make 146,096 days, one short of the cycle.
constexpr int kDaysPer400Years = 146'097;
constexpr int kDaysPer100Years = 36'524;
constexpr int kDaysPer4Years = 1'461;
constexpr int kDaysPerYear = 365;

// Cumulative days before each month, common and leap years.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
// In both tables entry m - 1 is the start of month m and entry m its end, so the thirteenth entry
// closes December.
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// The end of year 9999 is about 3.16e18 ticks, below 2^62 (about 4.61e18), which leaves the two
// top bits free for the kind.
constexpr int kKindShift = 62;
constexpr uint64_t kTicksMask = (uint64_t{1} << kKindShift) - 1;
// A local moment whose UTC equivalent falls before year 1 is stored this much higher; such
// values sit just below the ceiling, far above any real tick count.
constexpr int64_t kTicksCeiling = int64_t{1} << kKindShift;

bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int64_t ClampTicks(int64_t ticks) {
  return ticks < 0 ? 0 : ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks;
}

std::optional<int64_t> TicksFromParts(int year, int month, int day, int hour, int minute,
                                      int second, int millisecond) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  const int* daysToMonth = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  if (day < 1 || day > daysToMonth[month] - daysToMonth[month - 1]) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999)
    return std::nullopt;
  const int64_t y = year - 1;
  // The divisions count the leap days in the full years before this one. For 1970-01-01, y is
  // 1969: 718,685 + 492 - 19 + 4 = 719,162 days.
  const int64_t days =
      y * kDaysPerYear + y / 4 - y / 100 + y / 400 + daysToMonth[month - 1] + day - 1;
  return days * DateTime::kTicksPerDay + hour * DateTime::kTicksPerHour +
         minute * DateTime::kTicksPerMinute + second * DateTime::kTicksPerSecond +
         millisecond * DateTime::kTicksPerMillisecond;
}

struct CivilDate {
  int year;
  int month;
  int day;
};

// Peels off whole cycles of 400, 100, 4 and 1 years, leaving n as the zero-based day within what
// remains. Expects ticks that are not negative.
CivilDate CivilFromTicks(int64_t ticks) {
  int n = static_cast<int>(ticks / DateTime::kTicksPerDay);
  const int y400 = n / kDaysPer400Years;
  n -= y400 * kDaysPer400Years;
  // The last day of a 400-year cycle would otherwise count as a fifth century.
  int y100 = n / kDaysPer100Years;
  if (y100 == 4) y100 = 3;
  n -= y100 * kDaysPer100Years;
  const int y4 = n / kDaysPer4Years;
  n -= y4 * kDaysPer4Years;
  int y1 = n / kDaysPerYear;
  // The last day of a leap year would count as a fifth year: 0004-12-31 is day 1,460, and 1,460 /
  // 365 is 4. Held at 3, it leaves n = 365, which is 31 December.
  if (y1 == 4) y1 = 3;
  n -= y1 * kDaysPerYear;
  const int year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  const int* daysToMonth = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  // n is below the length of the year, so the search stops at December at the latest.
  int month = 1;
  while (n >= daysToMonth[month]) ++month;
  return {year, month, n - daysToMonth[month - 1] + 1};
}

int64_t TicksOfDay(int64_t ticks) {
  return ticks % DateTime::kTicksPerDay;
}

// Clamps a sum to the range; `what` names the operation in the warning.
int64_t SaturatedAdd(int64_t ticks, int64_t delta, const char* what) {
  int64_t sum = 0;
  if (__builtin_add_overflow(ticks, delta, &sum) || sum < 0 || sum > DateTime::kMaxTicks) {
    Log::Warning(std::string("DateTime: ") + what + " leaves the range 0001-9999; clamped");
    // The starting ticks are already in range, so the sign of delta tells which end was passed.
    return (delta < 0) ? 0 : DateTime::kMaxTicks;
  }
  return sum;
}

int64_t ScaledTicks(double amount, int64_t ticksPerUnit) {
  const double ticks = std::round(amount * static_cast<double>(ticksPerUnit));
  // Anything this large saturates anyway; keeping it in int64 range avoids undefined casts.
  constexpr double kLimit = 9.0e18;
  // NaN fails both comparisons below and would reach the cast, so it is caught first and counts as
  // no change.
  if (std::isnan(ticks)) return 0;
  if (ticks > kLimit) return static_cast<int64_t>(kLimit);
  if (ticks < -kLimit) return -static_cast<int64_t>(kLimit);
  return static_cast<int64_t>(ticks);
}

int64_t OffsetAt(const Clock& clock, int64_t utcTicks) {
  // Moments near the ends of the range can fall outside it once an offset is applied; clamping
  // first keeps the constructor from logging a warning.
  return clock.UtcOffsetTicks(DateTime(ClampTicks(utcTicks), DateTimeKind::Utc));
}

// The zone offset is a function of the UTC moment, so finding the UTC moment of a local time
// means solving utc + offset(utc) == local. Two steps settle it everywhere except for local
// times skipped by a forward change, which have no exact answer.
int64_t LocalToUtcTicks(const Clock& clock, int64_t localTicks) {
  // The local time is first read as if it were UTC, which gives the wrong offset only near a
  // change. In Berlin on 2024-03-31, local 01:30 first gets +2 h and the guess 23:30 UTC; the
  // offset there is +1 h, and the second try, 00:30 UTC, agrees with it.
  const int64_t firstOffset = OffsetAt(clock, localTicks);
  const int64_t guess = localTicks - firstOffset;
  const int64_t offsetAtGuess = OffsetAt(clock, guess);
  if (offsetAtGuess == firstOffset) return guess;
  const int64_t second = localTicks - offsetAtGuess;
  if (OffsetAt(clock, second) == offsetAtGuess) return second;
  // A skipped local time ends here: Berlin's 02:30 on that day gives the guess 00:30 UTC, while
  // the second try, 01:30 UTC, has a different offset.
  return guess;
}

std::string CShortDate(const CivilDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", date.month, date.day, date.year % 100);
  return text;
}

// Lets FromBinaryText turn down a number that FromBinary would clamp. Kinds 0 and 1 hold plain
// ticks; local values may also sit just under the ceiling, where moments before year 1 are stored.
bool IsBinaryInRange(int64_t data) {
  const uint64_t bits = static_cast<uint64_t>(data);
  const int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
  if ((bits >> kKindShift) < 2) return ticks <= DateTime::kMaxTicks;
  // A local moment's UTC equivalent lies within a day of the range.
  return ticks <= DateTime::kMaxTicks + DateTime::kTicksPerDay ||
         ticks > kTicksCeiling - DateTime::kTicksPerDay;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ClampTicks(ticks)), kind_(kind) {
  if (ticks_ != ticks)
    Log::Warning("DateTime: ticks " + std::to_string(ticks) + " out of range; clamped");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  const std::optional<int64_t> ticks =
      TicksFromParts(year, month, day, hour, minute, second, millisecond);
  if (ticks) {
    ticks_ = *ticks;
    return;
  }
  char text[160];
  std::snprintf(text, sizeof text,
                "DateTime: %04d-%02d-%02d %02d:%02d:%02d.%03d is not a valid "
                "date and time; using 0001-01-01",
                year, month, day, hour, minute, second, millisecond);
  Log::Error(text);
}

int DateTime::Year() const {
  return CivilFromTicks(ticks_).year;
}
int DateTime::Month() const {
  return CivilFromTicks(ticks_).month;
}
int DateTime::Day() const {
  return CivilFromTicks(ticks_).day;
}
int DateTime::Hour() const {
  return static_cast<int>(TicksOfDay(ticks_) / kTicksPerHour);
}
int DateTime::Minute() const {
  return static_cast<int>(ticks_ / kTicksPerMinute % 60);
}
int DateTime::Second() const {
  return static_cast<int>(ticks_ / kTicksPerSecond % 60);
}
int DateTime::Millisecond() const {
  return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000);
}

engine::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<engine::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
  return DateTime(ticks_ - TicksOfDay(ticks_), kind_);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  return DateTime(SaturatedAdd(ticks_, ticks, "AddTicks"), kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
  return DateTime(SaturatedAdd(ticks_, ScaledTicks(seconds, kTicksPerSecond), "AddSeconds"), kind_);
}

DateTime DateTime::AddMinutes(double minutes) const {
  return DateTime(SaturatedAdd(ticks_, ScaledTicks(minutes, kTicksPerMinute), "AddMinutes"), kind_);
}

DateTime DateTime::AddDays(double days) const {
  return DateTime(SaturatedAdd(ticks_, ScaledTicks(days, kTicksPerDay), "AddDays"), kind_);
}

int DateTime::WholeDaysBetween(DateTime a, DateTime b) {
  // Counts midnights passed, not spans of 24 hours: 23:59 to 00:01 the next day is 1. The result
  // is negative when b falls on an earlier day, and the kinds are not compared.
  return static_cast<int>(b.ticks_ / kTicksPerDay - a.ticks_ / kTicksPerDay);
}

std::string DateTime::ToShortDateString() const {
  const CivilDate date = CivilFromTicks(ticks_);
  // A locale object of our own, so neither the process nor this thread changes locale.
  const locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return CShortDate(date);
  std::tm parts{};
  parts.tm_year = date.year - 1900;
  parts.tm_mon = date.month - 1;
  parts.tm_mday = date.day;
  parts.tm_wday = static_cast<int>(DayOfWeek());
  parts.tm_yday = static_cast<int>((ticks_ - DateTime(date.year, 1, 1).ticks_) / kTicksPerDay);
  char text[128];
  const size_t length = strftime_l(text, sizeof text, "%x", &parts, locale);
  freelocale(locale);
  // strftime_l returns 0 when the text is empty or does not fit, and the buffer's contents cannot
  // be relied on then.
  if (length == 0) return CShortDate(date);
  return std::string(text, length);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  const std::shared_ptr<const Clock> clock = Clock::Current();
  // Any kind other than Utc is read as local time here, whereas ToLocalTime reads any kind other
  // than Local as UTC.
  return DateTime(ClampTicks(LocalToUtcTicks(*clock, ticks_)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  const std::shared_ptr<const Clock> clock = Clock::Current();
  return DateTime(ClampTicks(ticks_ + OffsetAt(*clock, ticks_)), DateTimeKind::Local);
}

int64_t DateTime::ToBinary() const {
  if (kind_ != DateTimeKind::Local)
    return static_cast<int64_t>(static_cast<uint64_t>(ticks_) |
                                (static_cast<uint64_t>(kind_) << kKindShift));
  int64_t utcTicks = LocalToUtcTicks(*Clock::Current(), ticks_);
  // 0001-01-01 00:30 at UTC+1 is half an hour before tick 0, so it is stored as 2^62 -
  // 18,000,000,000. FromBinary subtracts the ceiling again.
  if (utcTicks < 0) utcTicks += kTicksCeiling;
  return static_cast<int64_t>(static_cast<uint64_t>(utcTicks) | (uint64_t{2} << kKindShift));
}

DateTime DateTime::FromBinary(int64_t data) {
  const uint64_t bits = static_cast<uint64_t>(data);
  const uint64_t kindBits = bits >> kKindShift;
  int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
  // Kind 3 is also local: other writers of this form use it for local times in a repeated hour.
  if (kindBits < 2) return DateTime(ticks, static_cast<DateTimeKind>(kindBits));
  if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
  // The stored moment is already UTC, so one lookup is enough. Read in another zone, the same
  // number gives that zone's local time for the same instant.
  const int64_t offset = OffsetAt(*Clock::Current(), ticks);
  int64_t local = 0;
  if (__builtin_add_overflow(ticks, offset, &local)) local = ticks;
  return DateTime(local, DateTimeKind::Local);
}

std::string DateTime::ToBinaryText() const {
  return std::to_string(ToBinary());
}

std::optional<DateTime> DateTime::FromBinaryText(std::string_view text) {
  int64_t data = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, data);
  // The whole text must be one number, so trailing characters are refused. A leading minus is
  // normal: local values have the top bit set and print as negative.
  if (text.empty() || error != std::errc() || stop != end || !IsBinaryInRange(data))
    return std::nullopt;
  return FromBinary(data);
}

}  // namespace engine
