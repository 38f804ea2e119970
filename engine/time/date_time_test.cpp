/*
 * Checks DateTime against fixed tick values, calendar rules, a pinned clock and real environment
 * variables. Conversion tests install a FixedClock through UseFixedOffset before they convert,
 * while the daylight saving test sets TZ and uses the clock left in place by the reset. The
 * fixture runs RuntimeReset around each test because the current Clock is shared by the whole
 * process. Changes to the environment go through ScopedEnv, which undoes them on destruction.
 * Kinds are checked apart from ticks, since operator== ignores them.
 */
#include "engine/time/date_time.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime_reset.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

constexpr int64_t kHour = DateTime::kTicksPerHour;
// 737,424 days of 864,000,000,000 ticks each.
constexpr int64_t kTicks2020 = 637'134'336'000'000'000;  // 2020-01-01 00:00:00
// Kind 2 in bits 62-63 sets the sign bit alone, so packed local values are negative. The shift is
// done unsigned to keep it clear of signed overflow.
constexpr int64_t kLocalBit = static_cast<int64_t>(uint64_t{2} << 62);

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
 public:
  ~ScopedEnv() {
    // Undo newest first: a name set twice has two entries, and only the older one holds the value
    // from before the test, so it must be written last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
    // The C library caches the zone rules, so a restored TZ takes effect only after this call.
    tzset();
  }
  void Set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    // The old value is copied before setenv or unsetenv runs, because either may invalidate the
    // pointer from getenv. nullopt records that the variable was unset, which differs from being
    // set to an empty string.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
      setenv(name.c_str(), value, 1);
    else
      unsetenv(name.c_str());
    tzset();
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { RuntimeReset::RunAll(); }
  void TearDown() override { RuntimeReset::RunAll(); }

  // Pins "now" to 2020-01-01 UTC and the zone to one offset for all dates. The offset is local
  // minus UTC, so -5 hours turns 12:00 UTC into 07:00 local.
  static void UseFixedOffset(int64_t offsetTicks) {
    Clock::SetCurrent(
        std::make_shared<FixedClock>(DateTime(kTicks2020, DateTimeKind::Utc), offsetTicks));
  }
};

struct CalendarCase {
  int year, month, day, hour, minute, second, millisecond;
  int64_t ticks;
  DayOfWeek dayOfWeek;
};

// Expected ticks are written out or built from day counts rather than taken from DateTime. 29
// February 2000 is 31 + 28 = 59 days after 1 January, and 23:59:59.999 falls 9,999 ticks short of
// kMaxTicks because a millisecond holds 10,000.
TEST_F(DateTimeTest, PartsMapToKnownTicksAndBack) {
  const CalendarCase cases[] = {
      {1, 1, 1, 0, 0, 0, 0, 0, DayOfWeek::Monday},
      {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000, DayOfWeek::Thursday},
      {2000, 1, 1, 0, 0, 0, 0, 630'822'816'000'000'000, DayOfWeek::Saturday},
      {2000, 2, 29, 0, 0, 0, 0, 630'822'816'000'000'000 + 59 * DateTime::kTicksPerDay,
       DayOfWeek::Tuesday},
      {2020, 1, 1, 0, 0, 0, 0, kTicks2020, DayOfWeek::Wednesday},
      {2020, 1, 1, 13, 45, 30, 250,
       kTicks2020 + 13 * kHour + 45 * DateTime::kTicksPerMinute + 30 * DateTime::kTicksPerSecond +
           250 * DateTime::kTicksPerMillisecond,
       DayOfWeek::Wednesday},
      {9999, 12, 31, 23, 59, 59, 999, DateTime::kMaxTicks - 9'999, DayOfWeek::Friday},
  };
  for (const CalendarCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day));
    const DateTime t(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond,
                     DateTimeKind::Utc);
    EXPECT_EQ(t.Ticks(), c.ticks);
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
    EXPECT_EQ(t.Year(), c.year);
    EXPECT_EQ(t.Month(), c.month);
    EXPECT_EQ(t.Day(), c.day);
    EXPECT_EQ(t.Hour(), c.hour);
    EXPECT_EQ(t.Minute(), c.minute);
    EXPECT_EQ(t.Second(), c.second);
    EXPECT_EQ(t.Millisecond(), c.millisecond);
  }
}

// Walks days 0 to 3,652,058, the whole range. The step checks catch skipped or repeated dates, and
// rebuilding each date from its parts ties the getters to the constructor. ASSERT stops at the
// first bad day instead of reporting millions.
TEST_F(DateTimeTest, EveryDayOfTheCalendarRoundTripsThroughItsParts) {
  // Starting at 0 lets the first day, 1 January of year 1, pass as previousDay + 1.
  int previousDay = 0;
  int previousYear = 1;
  const int64_t lastDay = DateTime::kMaxTicks / DateTime::kTicksPerDay;
  for (int64_t day = 0; day <= lastDay; ++day) {
    const DateTime t(day * DateTime::kTicksPerDay);
    const int y = t.Year(), m = t.Month(), d = t.Day();
    // Days count up by one within a month and restart at 1 on a new month.
    ASSERT_TRUE(d == previousDay + 1 || d == 1) << y << "-" << m << "-" << d;
    ASSERT_TRUE(y == previousYear || (y == previousYear + 1 && m == 1 && d == 1));
    ASSERT_EQ(DateTime(y, m, d).Ticks(), t.Ticks()) << y << "-" << m << "-" << d;
    previousDay = d;
    previousYear = y;
  }
  EXPECT_EQ(previousYear, 9999);
}

// Each row breaks a single part. 1900 has no 29 February because centuries are leap years only
// when divisible by 400, which is why 2000-02-29 is accepted at the end without a log entry.
TEST_F(DateTimeTest, ImpossiblePartsGiveTheFirstDayWithAnError) {
  struct Parts {
    int year, month, day, hour, minute, second, millisecond;
  };
  const Parts cases[] = {
      {2019, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0}, {2020, 4, 31, 0, 0, 0, 0},
      {2020, 13, 1, 0, 0, 0, 0}, {2020, 0, 1, 0, 0, 0, 0},  {2020, 1, 0, 0, 0, 0, 0},
      {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2020, 1, 1, 24, 0, 0, 0},
      {2020, 1, 1, 0, 60, 0, 0}, {2020, 1, 1, 0, 0, 60, 0}, {2020, 1, 1, 0, 0, 0, 1000},
      {2020, 1, 1, -1, 0, 0, 0}};
  for (const Parts& p : cases) {
    // A fresh capture for each case, so the count of one error belongs to that case alone.
    LogCapture log;
    const DateTime t(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond);
    EXPECT_EQ(t.Ticks(), 0) << p.year << "-" << p.month << "-" << p.day << " " << p.hour;
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
  LogCapture log;
  EXPECT_EQ(DateTime(2000, 2, 29).Day(), 29);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(DateTimeTest, DateKeepsTheDayAndKindAndDropsTheTime) {
  const DateTime t(2020, 5, 17, 13, 45, 30, 250, DateTimeKind::Local);
  const DateTime date = t.Date();
  EXPECT_EQ(date.Ticks(), DateTime(2020, 5, 17).Ticks());
  EXPECT_EQ(date.Kind(), DateTimeKind::Local);
}

// Covers fractions and rounding: 2.5 days from noon on 28 February 2020 passes the leap day and
// ends at midnight on 2 March. 0.00000004 s is 0.4 ticks and rounds to none, while 0.00000006 s is
// 0.6 ticks and rounds to one.
TEST_F(DateTimeTest, AddingMovesByTheAmountAndSaturatesAtTheEnds) {
  const DateTime start(2020, 2, 28, 12, 0, 0, DateTimeKind::Utc);
  struct Case {
    DateTime result;
    DateTime expected;
  };
  const Case cases[] = {
      {start.AddDays(1), DateTime(2020, 2, 29, 12, 0, 0)},
      {start.AddDays(2.5), DateTime(2020, 3, 2, 0, 0, 0)},
      {start.AddMinutes(-90), DateTime(2020, 2, 28, 10, 30, 0)},
      {start.AddSeconds(1.0005), DateTime(2020, 2, 28, 12, 0, 1).AddTicks(5'000)},
      {start.AddSeconds(0.00000004), start},
      {start.AddSeconds(0.00000006), start.AddTicks(1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result.Ticks(), c.expected.Ticks());
    EXPECT_EQ(c.result.Kind(), DateTimeKind::Utc);
  }

  LogCapture log;
  const DateTime last(DateTime::kMaxTicks);
  EXPECT_EQ(last.AddTicks(1).Ticks(), DateTime::kMaxTicks);
  // A plain 64-bit addition would overflow here, so the limit has to be tested before adding.
  // Likewise -1e300 seconds fits no int64_t and must be clamped before conversion.
  EXPECT_EQ(last.AddTicks(INT64_MAX).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(DateTime().AddDays(-1).Ticks(), 0);
  EXPECT_EQ(DateTime().AddSeconds(-1e300).Ticks(), 0);
  // One warning for each of the four saturating calls above.
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

// Two minutes across midnight count as 1 day, and the same pair reversed as -1, where dividing
// elapsed ticks would give 0 both ways. The last row is 1 day to reach 2020 plus its 366 days.
TEST_F(DateTimeTest, WholeDaysBetweenCountsCalendarDaysNotElapsedTime) {
  struct Case {
    DateTime a, b;
    int days;
  };
  const Case cases[] = {
      {DateTime(2020, 1, 1, 23, 59, 0), DateTime(2020, 1, 2, 0, 1, 0), 1},
      {DateTime(2020, 1, 2, 0, 1, 0), DateTime(2020, 1, 1, 23, 59, 0), -1},
      {DateTime(2020, 1, 1, 0, 0, 0), DateTime(2020, 1, 1, 23, 59, 59), 0},
      {DateTime(2020, 2, 28), DateTime(2020, 3, 1), 2},
      {DateTime(2019, 12, 31), DateTime(2021, 1, 1), 367},
  };
  for (const Case& c : cases) EXPECT_EQ(DateTime::WholeDaysBetween(c.a, c.b), c.days);
}

TEST_F(DateTimeTest, ComparisonsUseTicksAlone) {
  const DateTime utc(kTicks2020, DateTimeKind::Utc);
  EXPECT_EQ(utc, DateTime(kTicks2020, DateTimeKind::Local));
  EXPECT_LT(utc, utc.AddTicks(1));
  EXPECT_GT(utc, utc.AddTicks(-1));
  EXPECT_NE(utc, utc.AddTicks(1));
}

// With t at 12:00 and the zone at -5 hours, an unspecified value shifts in both directions: to
// 07:00 as local time and to 17:00 as UTC. A value already of the target kind keeps its ticks.
TEST_F(DateTimeTest, ConversionsUseTheClocksOffsetAndTakeUnspecifiedAsTheOtherSide) {
  UseFixedOffset(-5 * kHour);
  const int64_t t = kTicks2020 + 12 * kHour;
  struct Case {
    DateTime converted;
    int64_t ticks;
    DateTimeKind kind;
  };
  const Case cases[] = {
      {DateTime(t, DateTimeKind::Utc).ToLocalTime(), t - 5 * kHour, DateTimeKind::Local},
      {DateTime(t, DateTimeKind::Unspecified).ToLocalTime(), t - 5 * kHour, DateTimeKind::Local},
      {DateTime(t, DateTimeKind::Local).ToLocalTime(), t, DateTimeKind::Local},
      {DateTime(t, DateTimeKind::Local).ToUniversalTime(), t + 5 * kHour, DateTimeKind::Utc},
      {DateTime(t, DateTimeKind::Unspecified).ToUniversalTime(), t + 5 * kHour, DateTimeKind::Utc},
      {DateTime(t, DateTimeKind::Utc).ToUniversalTime(), t, DateTimeKind::Utc},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.converted.Ticks(), c.ticks);
    EXPECT_EQ(c.converted.Kind(), c.kind);
  }
}

TEST_F(DateTimeTest, UtcAndUnspecifiedPackPlainly) {
  const DateTime utc(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc);
  // Kind 1 adds 2^62, so this is 4,611,686,018,427,387,904 + kTicks2020. Kind 0 adds nothing,
  // which leaves the bare ticks in the next check.
  EXPECT_EQ(utc.ToBinary(), 5'248'820'354'427'387'904);
  EXPECT_EQ(DateTime(kTicks2020).ToBinary(), kTicks2020);
  for (const DateTime& t :
       {utc, DateTime(kTicks2020), DateTime(DateTime::kMaxTicks, DateTimeKind::Utc)}) {
    const DateTime back = DateTime::FromBinary(t.ToBinary());
    EXPECT_EQ(back.Ticks(), t.Ticks());
    EXPECT_EQ(back.Kind(), t.Kind());
  }
}

// The UTC equivalent of a valid local time can fall outside the DateTime range, so packing must
// not clamp it. A negative result wraps modulo 2^62, and kMaxTicks lies far enough below 2^62 for
// unpacking to tell wrapped values from late dates.
TEST_F(DateTimeTest, LocalPacksAsItsUtcMomentAndUnpacksToTheSameLocalTime) {
  struct Case {
    int64_t offset;
    DateTime local;
  };
  const Case cases[] = {
      {1 * kHour, DateTime(2020, 1, 1, 1, 0, 0, DateTimeKind::Local)},
      {-5 * kHour, DateTime(2020, 7, 4, 23, 30, 0, DateTimeKind::Local)},
      {5 * kHour + 45 * DateTime::kTicksPerMinute,
       DateTime(2021, 3, 14, 9, 26, 53, DateTimeKind::Local)},
      // UTC equivalents before year 1 and after year 9999.
      {2 * kHour, DateTime(1, 1, 1, 0, 30, 0, DateTimeKind::Local)},
      {-10 * kHour, DateTime(DateTime::kMaxTicks, DateTimeKind::Local)},
  };
  for (const Case& c : cases) {
    UseFixedOffset(c.offset);
    const int64_t packed = c.local.ToBinary();
    EXPECT_LT(packed, 0);
    const DateTime back = DateTime::FromBinary(packed);
    EXPECT_EQ(back.Ticks(), c.local.Ticks());
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
  }
  UseFixedOffset(kHour);
  EXPECT_EQ(DateTime(2020, 1, 1, 1, 0, 0, DateTimeKind::Local).ToBinary(), kTicks2020 | kLocalBit);
  // 00:30 at +1 hour is 30 minutes before tick 0 in UTC, stored as 2^62 minus 30 minutes.
  EXPECT_EQ(DateTime(1, 1, 1, 0, 30, 0, DateTimeKind::Local).ToBinary(),
            ((int64_t{1} << 62) - 30 * DateTime::kTicksPerMinute) | kLocalBit);
}

TEST_F(DateTimeTest, LocalValuesKeepTheirInstantWhenTheZoneChanges) {
  UseFixedOffset(kHour);
  const DateTime berlinNoon(2020, 1, 1, 12, 0, 0, DateTimeKind::Local);
  const int64_t packed = berlinNoon.ToBinary();
  UseFixedOffset(-5 * kHour);
  // Noon at +1 hour is 11:00 UTC, which is 06:00 at -5 hours.
  EXPECT_EQ(DateTime::FromBinary(packed).Ticks(), DateTime(2020, 1, 1, 6, 0, 0).Ticks());
  // Kind 3, which other writers use for a local time in a repeated hour, reads as local too.
  const DateTime kindThree = DateTime::FromBinary(static_cast<int64_t>(~0ULL << 62) | kTicks2020);
  EXPECT_EQ(kindThree.Kind(), DateTimeKind::Local);
  // The packed ticks are midnight UTC, so local time reads 19:00 on 31 December 2019.
  EXPECT_EQ(kindThree.Ticks(), kTicks2020 - 5 * kHour);
}

TEST_F(DateTimeTest, LocalTimesRoundTripAcrossDaylightSavingChanges) {
  ScopedEnv env;
  // A rule string rather than a zone name, so no time zone database is needed.
  env.Set("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
  struct Case {
    DateTime local;
    int utcHour;
  };
  const Case cases[] = {
      {DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Local), 11},
      {DateTime(2024, 7, 15, 12, 0, 0, DateTimeKind::Local), 10},
      {DateTime(2024, 3, 31, 1, 30, 0, DateTimeKind::Local), 0},   // just before clocks go forward
      {DateTime(2024, 3, 31, 3, 30, 0, DateTimeKind::Local), 1},   // just after
      {DateTime(2024, 10, 27, 2, 30, 0, DateTimeKind::Local), 1},  // repeated hour: standard time
      {DateTime(2024, 10, 27, 3, 30, 0, DateTimeKind::Local), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local.Month());
    // On 27 October 02:30 occurs twice, at 00:30 and 01:30 UTC. Hour 1 pins the choice to the
    // later, standard-time one.
    EXPECT_EQ(c.local.ToUniversalTime().Hour(), c.utcHour);
    const DateTime back = DateTime::FromBinary(c.local.ToBinary());
    EXPECT_EQ(back.Ticks(), c.local.Ticks());
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
  }
}

// Accepted text must be a whole in-range number with no spaces or plus sign. The last junk row is
// two days past the end because a few hours past can still be a valid local time, as with the -10
// hour case of the packing test.
TEST_F(DateTimeTest, BinaryTextRoundTripsAndRefusesJunk) {
  UseFixedOffset(3 * kHour);
  for (const DateTime& t : {DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc),
                            DateTime(2024, 2, 29, 23, 0, 0, DateTimeKind::Local), DateTime()}) {
    const std::optional<DateTime> back = DateTime::FromBinaryText(t.ToBinaryText());
    ASSERT_TRUE(back.has_value()) << t.ToBinaryText();
    EXPECT_EQ(back->Ticks(), t.Ticks());
    EXPECT_EQ(back->Kind(), t.Kind());
  }
  EXPECT_EQ(DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc).ToBinaryText(), "5248820354427387904");
  const std::optional<DateTime> zero = DateTime::FromBinaryText("0");
  ASSERT_TRUE(zero.has_value());
  EXPECT_EQ(zero->Ticks(), 0);
  EXPECT_EQ(zero->Kind(), DateTimeKind::Unspecified);

  const char* junk[] = {"",
                        " 1",
                        "1 ",
                        "+1",
                        "12a",
                        "0x10",
                        "1.5",
                        "-",
                        "99999999999999999999",
                        "-99999999999999999999",
                        "3155378976000000000",    // one tick past the end, unspecified
                        "-6067991332854775809"};  // local, UTC ticks two days past the end
  for (const char* text : junk) EXPECT_FALSE(DateTime::FromBinaryText(text).has_value()) << text;
}

// The same value, one tick past the end, is refused as text in the test above.
TEST_F(DateTimeTest, FromBinaryClampsUnspecifiedTicksPastTheEnd) {
  LogCapture log;
  EXPECT_EQ(DateTime::FromBinary(DateTime::kMaxTicks + 1).Ticks(), DateTime::kMaxTicks);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "out of range"));
}

class DateTimeShortDateTest : public DateTimeTest {
 protected:
  void SetUp() override {
    DateTimeTest::SetUp();
    // LC_ALL overrides LC_TIME, and LANG is used when neither is set. Clearing both leaves LC_TIME
    // in control.
    env.Set("LC_ALL", nullptr);
    env.Set("LANG", nullptr);
  }

  // Builds a locale whose short date is day.month.year into a folder of its own; false where the
  // machine cannot build locales.
  bool MakeDottedLocale() {
    // The process id keeps test processes running at the same time out of each other's folder.
    folder =
        std::filesystem::temp_directory_path() / ("lumarith-locale-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path source = folder / "dotted.src";
    // The temporary stream closes at the end of this statement, so the source is complete on disk
    // before localedef reads it.
    std::ofstream(source)
        << "LC_TIME\n"
           "abday \"Su\";\"Mo\";\"Tu\";\"We\";\"Th\";\"Fr\";\"Sa\"\n"
           "day \"Sun\";\"Mon\";\"Tue\";\"Wed\";\"Thu\";\"Fri\";\"Sat\"\n"
           "abmon \"1\";\"2\";\"3\";\"4\";\"5\";\"6\";\"7\";\"8\";\"9\";\"10\";\"11\";\"12\"\n"
           "mon \"1\";\"2\";\"3\";\"4\";\"5\";\"6\";\"7\";\"8\";\"9\";\"10\";\"11\";\"12\"\n"
           "d_t_fmt \"%d.%m.%Y %H:%M:%S\"\nd_fmt \"%d.%m.%Y\"\nt_fmt \"%H:%M:%S\"\n"
           "am_pm \"\";\"\"\nt_fmt_ampm \"\"\nEND LC_TIME\n";
    const std::string command = "localedef -c -i '" + source.string() + "' -f ANSI_X3.4-1968 '" +
                                (folder / "dotted_TEST").string() + "' >/dev/null 2>&1";
    [[maybe_unused]] const int status = std::system(command.c_str());
    // The compiled file decides success, not the exit status, since localedef can report warnings
    // and still write its output under -c.
    if (!std::filesystem::exists(folder / "dotted_TEST" / "LC_TIME")) return false;
    // glibc looks in LOCPATH for locales, so the new one is found by name without being installed.
    env.Set("LOCPATH", folder.c_str());
    return true;
  }

  void TearDown() override {
    // The folder stays empty unless MakeDottedLocale ran. env outlives this call, so its variables
    // are restored when the fixture is destroyed.
    if (!folder.empty()) std::filesystem::remove_all(folder);
    DateTimeTest::TearDown();
  }

  ScopedEnv env;
  std::filesystem::path folder;
};

TEST_F(DateTimeShortDateTest, FollowsTheEnvironmentsTimeLocaleAndFallsBackToTheCForm) {
  const DateTime newYearsEve(2024, 12, 31, 18, 0, 0);
  // A null locale only queries the setting. The name is copied because later setlocale calls may
  // overwrite the returned string.
  const std::string globalBefore = setlocale(LC_TIME, nullptr);

  env.Set("LC_TIME", "C");
  EXPECT_EQ(newYearsEve.ToShortDateString(), "12/31/24");
  env.Set("LC_TIME", "xx_NO.SUCH-locale");
  EXPECT_EQ(newYearsEve.ToShortDateString(), "12/31/24");

  // The C-form checks have already run, so a machine without localedef skips only the rest.
  if (!MakeDottedLocale()) GTEST_SKIP() << "localedef could not build a test locale here";
  env.Set("LC_TIME", "dotted_TEST");
  EXPECT_EQ(newYearsEve.ToShortDateString(), "31.12.2024");
  env.Set("LC_TIME", "C");
  // LC_TIME now says C, so a dotted date proves that LC_ALL wins.
  env.Set("LC_ALL", "dotted_TEST");
  EXPECT_EQ(newYearsEve.ToShortDateString(), "31.12.2024");
  EXPECT_EQ(setlocale(LC_TIME, nullptr), globalBefore);
}

}  // namespace
}  // namespace engine
