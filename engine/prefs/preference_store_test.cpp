/*
 * Checks the store through its public calls: values are set, read back from memory, flushed, and
 * read again after a runtime reset. The reset drops what is in memory, so the next read has to
 * come from the file; SaveAndReload is that round trip. Flush can return before the file is
 * written, so a test that looks at the file itself calls WaitForWrites first. The fixture gives
 * each test an empty folder and a fresh runtime.
 */
#include "engine/prefs/preference_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/runtime_reset.h"
#include "engine/prefs/preference_test_folder.h"

namespace engine {
namespace {

using PreferenceStoreTest = PreferenceTestFolder;

enum class Kind { Int, Float, String };
constexpr Kind kKinds[] = {Kind::Int, Kind::Float, Kind::String};

// The values 7, 2.5 and "seven" differ from the defaults that ExpectHoldsOnly passes, so a stored
// value cannot be mistaken for a missing one.
void SetAs(Kind kind, std::string_view key) {
  switch (kind) {
    case Kind::Int:
      PreferenceStore::SetInt(key, 7);
      break;
    case Kind::Float:
      PreferenceStore::SetFloat(key, 2.5f);
      break;
    case Kind::String:
      PreferenceStore::SetString(key, "seven");
      break;
  }
}

// A getter of another type must give the caller's default and not convert. For Kind::Float the
// three reads give -1, 2.5 and "none".
void ExpectHoldsOnly(Kind kind, std::string_view key) {
  EXPECT_TRUE(PreferenceStore::HasKey(key));
  EXPECT_EQ(PreferenceStore::GetInt(key, -1), kind == Kind::Int ? 7 : -1);
  EXPECT_EQ(PreferenceStore::GetFloat(key, -1.f), kind == Kind::Float ? 2.5f : -1.f);
  EXPECT_EQ(PreferenceStore::GetString(key, "none"), kind == Kind::String ? "seven" : "none");
}

// No wait is needed between the two calls, because the reset lets a write that was handed over
// finish. A failed ASSERT leaves only this helper; the calling test goes on.
void SaveAndReload() {
  ASSERT_TRUE(PreferenceStore::Flush());
  RuntimeReset::RunAll();
}

TEST_F(PreferenceStoreTest, AbsentKeyGivesTheCallersDefault) {
  EXPECT_FALSE(PreferenceStore::HasKey("volume"));
  EXPECT_EQ(PreferenceStore::GetInt("volume"), 0);
  EXPECT_EQ(PreferenceStore::GetInt("volume", 42), 42);
  EXPECT_EQ(PreferenceStore::GetFloat("volume"), 0.f);
  EXPECT_EQ(PreferenceStore::GetFloat("volume", 0.75f), 0.75f);
  EXPECT_EQ(PreferenceStore::GetString("volume"), "");
  EXPECT_EQ(PreferenceStore::GetString("volume", "loud"), "loud");
  EXPECT_FALSE(PreferenceStore::HasKey("volume")) << "reading must not create the key";
}

TEST_F(PreferenceStoreTest, AKeyHoldsTheLastValueSetInTheLastTypeSet) {
  // Runs all nine pairs, including the same type twice, and checks each in memory and again from
  // the file.
  for (const Kind first : kKinds) {
    for (const Kind second : kKinds) {
      SCOPED_TRACE(testing::Message() << "first " << int(first) << ", then " << int(second));
      PreferenceStore::DeleteAll();
      SetAs(first, "key");
      SetAs(second, "key");
      ExpectHoldsOnly(second, "key");
      SaveAndReload();
      ExpectHoldsOnly(second, "key");
    }
  }
}

TEST_F(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKeyAndDeleteAllEverything) {
  PreferenceStore::SetInt("a", 1);
  PreferenceStore::SetInt("b", 2);
  PreferenceStore::DeleteKey("a");
  // Deleting a key that does not exist must do nothing.
  PreferenceStore::DeleteKey("never set");
  EXPECT_FALSE(PreferenceStore::HasKey("a"));
  EXPECT_EQ(PreferenceStore::GetInt("b"), 2);
  SaveAndReload();
  EXPECT_FALSE(PreferenceStore::HasKey("a"));
  EXPECT_EQ(PreferenceStore::GetInt("b"), 2);

  PreferenceStore::DeleteAll();
  SaveAndReload();
  EXPECT_FALSE(PreferenceStore::HasKey("b"));
}

TEST_F(PreferenceStoreTest, ValuesComeBackExactlyAfterFlushAndReload) {
  struct Case {
    std::string key;
    int intValue;
    float floatValue;
    std::string stringValue;
  };
  // Texts with a zero byte pass their length, or they would end at that byte. 16777217 is 2^24 +
  // 1, which a float cannot hold: the literal is already rounded to 16777216, and that is the
  // value expected back.
  const Case cases[] = {
      {"plain", 1, 0.1f, "hello"},
      {"", std::numeric_limits<int>::min(), -0.f, ""},
      {"with \"quotes\", spaces: and {braces}", std::numeric_limits<int>::max(),
       std::numeric_limits<float>::denorm_min(), "\"\\\"\\"},
      {"back\\slash/and\ttab\nnewline", -1, std::numeric_limits<float>::max(), "line\r\nbreak"},
      {std::string("nul\0inside", 10), 0, std::numeric_limits<float>::lowest(),
       std::string("\0\x01\x1f\x7f", 4)},
      {"ünïcödé 立方体 🧊", 123456789, 16777217.f, "emoji 🎲 and ∑"},
      {"inf", 2, std::numeric_limits<float>::infinity(), "inf"},
      {"-inf", 3, -std::numeric_limits<float>::infinity(), "nan"},
      {"1/3", 4, 1.f / 3.f, "{\"int\": 1}"},
  };
  for (const Case& c : cases) {
    // The prefix gives each type its own key. Under a shared key the last Set would replace the
    // other two values.
    PreferenceStore::SetInt("int " + c.key, c.intValue);
    PreferenceStore::SetFloat("float " + c.key, c.floatValue);
    PreferenceStore::SetString("string " + c.key, c.stringValue);
  }
  // Kept out of the table because NaN is checked only for being NaN, not for its exact bits.
  PreferenceStore::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  LogCapture log;
  SaveAndReload();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(PreferenceStore::GetInt("int " + c.key, 99), c.intValue);
    // Compares bits because -0 == 0 is true for floats, so a lost sign would pass an ordinary
    // comparison.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(PreferenceStore::GetFloat("float " + c.key, 99.f)),
              std::bit_cast<std::uint32_t>(c.floatValue));
    EXPECT_EQ(PreferenceStore::GetString("string " + c.key, "absent"), c.stringValue);
  }
  EXPECT_TRUE(std::isnan(PreferenceStore::GetFloat("nan")));
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(PreferenceStoreTest, ResetDropsWhatWasNotFlushed) {
  PreferenceStore::SetInt("saved", 1);
  ASSERT_TRUE(PreferenceStore::Flush());
  PreferenceStore::SetInt("unsaved", 2);
  RuntimeReset::RunAll();
  EXPECT_EQ(PreferenceStore::GetInt("saved"), 1);
  EXPECT_FALSE(PreferenceStore::HasKey("unsaved"));
}

TEST_F(PreferenceStoreTest, FlushBeforeAnyReadKeepsWhatIsOnDisk) {
  PreferenceStore::SetString("name", "Ana");
  SaveAndReload();
  // The first store call after the reset is a Flush, with nothing read yet. It must not put an
  // empty store over the saved name.
  ASSERT_TRUE(PreferenceStore::Flush());
  RuntimeReset::RunAll();
  EXPECT_EQ(PreferenceStore::GetString("name"), "Ana");
}

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
  LogCapture log;
  EXPECT_FALSE(PreferenceStore::HasKey("anything"));
  // Flushing an empty store still makes a file, as the exists check below expects.
  ASSERT_TRUE(PreferenceStore::Flush());
  ASSERT_TRUE(PreferenceStore::WaitForWrites());
  EXPECT_TRUE(log.entries().empty());
  EXPECT_TRUE(std::filesystem::exists(StoreFile()));
  EXPECT_TRUE(FilesStartingWith("preferences.json.tmp").empty());
  EXPECT_TRUE(FilesStartingWith("preferences.json.damaged").empty());
  EXPECT_FALSE(PreferenceStore::CannotSave());
  EXPECT_FALSE(PreferenceStore::TakeCannotSaveNotice());
  EXPECT_EQ(PreferenceStore::Folder(), folder());
}

TEST_F(PreferenceStoreTest, TheLastFlushWinsAndIsOnDiskOnceWaitedFor) {
  // The saves in between may be skipped when a newer one arrives first, so only the last flushed
  // value, 50, is checked on disk.
  for (int i = 1; i <= 50; ++i) {
    PreferenceStore::SetInt("coins", i);
    ASSERT_TRUE(PreferenceStore::Flush());
  }
  PreferenceStore::SetInt("coins", 999);  // after the last Flush: not saved
  ASSERT_TRUE(PreferenceStore::WaitForWrites());
  const std::string onDisk = ReadBytes(StoreFile());
  EXPECT_NE(onDisk.find("\"coins\": {\"int\": 50}"), std::string::npos) << onDisk;
  RuntimeReset::RunAll();
  EXPECT_EQ(PreferenceStore::GetInt("coins"), 50);
}

TEST_F(PreferenceStoreTest, AResetWaitsForTheWriteItWasHanded) {
  // No wait between Flush and reset: the reset itself must let the write finish.
  for (int run = 1; run <= 20; ++run) {
    PreferenceStore::SetInt("run", run);
    ASSERT_TRUE(PreferenceStore::Flush());
    RuntimeReset::RunAll();
    ASSERT_EQ(PreferenceStore::GetInt("run"), run);
  }
}

TEST_F(PreferenceStoreTest, TextThatIsNotUtf8IsRefusedAndTheFileStaysGood) {
  // In order: a byte that UTF-8 never uses, an overlong form of zero, an encoded surrogate
  // (U+D800), and a three-byte character cut after its second byte.
  const std::string notText[] = {"\xff", "ab\xc0\x80", "\xed\xa0\x80", "cut \xe2\x82"};
  for (const std::string& bad : notText) {
    SCOPED_TRACE(testing::PrintToString(bad));
    // A new capture for each text, so the count starts at zero.
    LogCapture log;
    PreferenceStore::SetInt(bad, 1);
    PreferenceStore::SetString("good key", bad);
    // One error is for the bad key and one for the bad value under a good key. Neither call may
    // leave a key behind.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_FALSE(PreferenceStore::HasKey(bad));
    EXPECT_FALSE(PreferenceStore::HasKey("good key"));
  }
  PreferenceStore::SetInt("fine", 5);
  LogCapture log;
  // The refused texts must not have reached the file: it saves and loads without a single log
  // entry.
  SaveAndReload();
  EXPECT_EQ(PreferenceStore::GetInt("fine"), 5);
  EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace engine
