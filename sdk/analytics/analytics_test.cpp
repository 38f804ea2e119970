#include "sdk/analytics/analytics.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime_reset.h"
#include "engine/core/user_data.h"
#include "engine/json/json.h"
#include "engine/testing/temp_folder.h"
#include "engine/time/clock.h"

namespace sdk {
namespace {

using engine::LogLevel;

// Gives each test a fresh folder, a fixed clock and a captured log.
class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first so that the folder and clock set below are applied to a freshly reset
    // engine.
    engine::RuntimeReset::RunAll();
    engine::UserData::SetFolder(folder_);
    engine::Clock::SetCurrent(std::make_shared<engine::FixedClock>(
        engine::DateTime(2024, 3, 5, 7, 8, 9, 12, engine::DateTimeKind::Utc)));
  }

  void TearDown() override {
    engine::RuntimeReset::RunAll();
    engine::UserData::SetFolder({});
  }

  // Returns the lines without their newlines, or an empty list when the file cannot be opened.
  std::vector<std::string> Lines(const char* fileName = Analytics::kFileName) const {
    std::ifstream in(folder_ / fileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  engine::LogCapture log_;
  engine::TempFolder temp_{"lumarith-analytics"};
  // Must stay declared after temp_, because members are initialised in declaration order and this
  // one reads temp_.
  std::filesystem::path folder_ = temp_.path();
};

// Visit pairs each JSON key with the field that receives it. The nested parameters are not visited
// here; the test extracts them as text and reads them into CurrencyParams.
struct EventLine {
  std::string time;
  std::string event;
  template <class V>
  void Visit(V& v) {
    v("time", time);
    v("event", event);
  }
};

struct CurrencyParams {
  std::string Type;
  std::int64_t Count = 0;
  double Share = 0;
  template <class V>
  void Visit(V& v) {
    v("Type", Type);
    v("Count", Count);
    v("Share", Share);
  }
};

TEST_F(AnalyticsTest, EachEventIsOneLineOfJsonWithItsTextEscaped) {
  // Holds a quote, a backslash, a newline, a tab and a non-ASCII letter. The first four must be
  // escaped, or the newline would split the event over two lines; the letter is expected unchanged
  // as UTF-8.
  const std::string type = "Co\"ins\\\n\tü";
  // The plain int lands in the variant's 64-bit integer, since int to double would be a narrowing
  // conversion. That is why -25 is expected without a fraction.
  Analytics::LogEvent("Currency Added", {{"Type", type}, {"Count", -25}, {"Share", 0.5}});
  Analytics::LogEvent("Extra Treasure Video Watched");

  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], R"({"time":"2024-03-05T07:08:09.012Z","event":"Currency Added",)"
                      R"("params":{"Type":"Co\"ins\\\n\tü","Count":-25,"Share":0.5}})");
  EXPECT_EQ(lines[1],
            R"({"time":"2024-03-05T07:08:09.012Z","event":"Extra Treasure Video Watched",)"
            R"("params":{}})");

  // Reading the line back shows that the escaping can be undone, which the text comparison alone
  // does not.
  const EventLine first = engine::Json::Read<EventLine>(lines[0]);
  EXPECT_EQ(first.event, "Currency Added");
  const CurrencyParams params =
      engine::Json::Read<CurrencyParams>(*engine::Json::MemberText(lines[0], "params"));
  EXPECT_EQ(params.Type, type);
  EXPECT_EQ(params.Count, -25);
  EXPECT_EQ(params.Share, 0.5);
  EXPECT_EQ(log_.Count(LogLevel::Warning) + log_.Count(LogLevel::Error), 0);
}

TEST_F(AnalyticsTest, AFullFileRotatesKeepingExactlyOneOlderFile) {
  // Every line of this event is the same length.
  const std::size_t lineBytes =
      std::string(R"({"time":"2024-03-05T07:08:09.012Z","event":"Collectable Discovered",)"
                  R"("params":{"Family":"Fruit","Index":10}})")
          .size() +
      1;
  // The limit is exactly three lines, newlines included. The third event fits because 2 + 1 equals
  // 3, and the fourth rotates because 3 + 1 exceeds it. The indexes 10 to 16 all have two digits,
  // which keeps the lengths equal.
  Analytics::SetMaxFileBytes(3 * lineBytes);
  for (int index = 10; index < 17; ++index)
    Analytics::LogEvent("Collectable Discovered", {{"Family", "Fruit"}, {"Index", index}});

  // Seven events at three to a file: 10-12 went when the second rotation replaced the old file.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    files.push_back(entry.path().filename().string());
  // Directory iteration has no defined order, so the names are sorted before the comparison.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"analytics.1.jsonl", "analytics.jsonl"}));
  const std::vector<std::string> older = Lines(Analytics::kRotatedFileName);
  const std::vector<std::string> current = Lines();
  ASSERT_EQ(older.size(), 3u);
  ASSERT_EQ(current.size(), 1u);
  EXPECT_NE(older.front().find(R"("Index":13)"), std::string::npos);
  EXPECT_NE(older.back().find(R"("Index":15)"), std::string::npos);
  EXPECT_NE(current.front().find(R"("Index":16)"), std::string::npos);
  // An exact size shows that the rotated file was filled to the limit and that the newline was
  // counted.
  EXPECT_EQ(std::filesystem::file_size(folder_ / Analytics::kRotatedFileName), 3 * lineBytes);
}

TEST_F(AnalyticsTest, InvalidNamesAreDroppedWithAWarning) {
  // One character over the longest permitted name; the 40-character case further down must pass.
  const std::string fortyOne(41, 'a');
  for (const std::string& name :
       {std::string(""), std::string("1st"), std::string("_x"), std::string("a-b"),
        std::string(" Lead"), std::string("Trail "), std::string("Two  Spaces"),
        std::string("Tab\tbed"), std::string("Caf\xc3\xa9"), fortyOne}) {
    SCOPED_TRACE(name);
    // Clearing per name lets the counts below start from zero.
    log_.Clear();
    // As an event name, the bad name costs the whole event: one warning and no line.
    Analytics::LogEvent(name, {{"Count", 1}});
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
    // As a parameter name, it costs only that parameter: a second warning, and the line is still
    // written with Count. Ten names therefore leave ten lines.
    Analytics::LogEvent("Currency Spent", {{name, 1}, {"Count", 2}});
    EXPECT_EQ(log_.Count(LogLevel::Warning), 2);
  }
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 10u);  // only the events with a valid name, each with one parameter
  for (const std::string& line : lines)
    EXPECT_NE(line.find(R"("params":{"Count":2}})"), std::string::npos);

  EXPECT_TRUE(Analytics::IsValidName(std::string(40, 'a')));
  EXPECT_TRUE(Analytics::IsValidName("Collectable_Discovered 2"));
}

// The first Count wins, the second is dropped as a repeat and the infinite Ratio as not finite,
// which makes two warnings and one line holding Count 1.
TEST_F(AnalyticsTest, RepeatedAndNonFiniteParametersAreDroppedAlone) {
  Analytics::LogEvent(
      "Currency Added",
      {{"Count", 1}, {"Count", 2}, {"Ratio", std::numeric_limits<double>::infinity()}});
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_NE(Lines()[0].find(R"("params":{"Count":1}})"), std::string::npos);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 2);
}

TEST_F(AnalyticsTest, AWriteFailureIsLoggedAndNotThrown) {
  // A directory under the log's name cannot be opened for writing, so the error comes from the
  // append step.
  std::filesystem::create_directory(folder_ / Analytics::kFileName);  // the file cannot be opened
  EXPECT_NO_THROW(Analytics::LogEvent("Currency Added", {{"Count", 1}}));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Currency Added"));

  // This failure comes from the size check instead, which runs before the file is opened. The
  // directory is removed first so that the last check can show that no file was created.
  Analytics::SetMaxFileBytes(10);  // smaller than any line
  std::filesystem::remove(folder_ / Analytics::kFileName);
  Analytics::LogEvent("Currency Added", {{"Count", 1}});
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "more than the file cap"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / Analytics::kFileName));
}

// A folder that cannot be written fails every event the same way: the log says so once, not on
// every event, and says again when writing works once more.
TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsLoggedOnceNotOnEveryEvent) {
  std::filesystem::create_directory(folder_ / Analytics::kFileName);
  for (int i = 0; i < 50; ++i) Analytics::LogEvent("Currency Added", {{"Count", i}});
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
  std::filesystem::remove(folder_ / Analytics::kFileName);
  Analytics::LogEvent("Currency Added", {{"Count", 50}});
  EXPECT_EQ(Lines().size(), 1u);
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "50 events were lost"));
  std::filesystem::remove(folder_ / Analytics::kFileName);
  std::filesystem::create_directory(folder_ / Analytics::kFileName);
  Analytics::LogEvent("Currency Added", {{"Count", 51}});
  EXPECT_EQ(log_.Count(LogLevel::Error), 2);
}

// A pipe where the file belongs, with or without a reader on it, would freeze play at the first
// currency change; it is refused at once and nothing is written into it.
TEST_F(AnalyticsTest, APipeInPlaceOfTheFileIsRefusedWithoutWaiting) {
  const auto path = folder_ / Analytics::kFileName;
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  Analytics::LogEvent("Currency Added", {{"Count", 1}});
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "is not a regular file but a pipe"));
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  for (int i = 0; i < 20000; ++i) Analytics::LogEvent("Currency Added", {{"Count", i}});
  char byte = 0;
  EXPECT_LT(::read(reader, &byte, 1), 1);
  ::close(reader);
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace sdk
