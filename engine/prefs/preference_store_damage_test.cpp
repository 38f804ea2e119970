/*
 * Puts spoiled files where the store expects its own, then checks what the next read returns, what
 * is logged and what is kept under a dated name. Two parameterized suites feed in tables of file
 * texts: one where the whole file is rejected, one where a single entry is. The remaining tests
 * cover repeated damage, things that are not regular files, and an oversized file. Loading happens
 * on the first access after a runtime reset, so a file must be in place before that access, and a
 * reset is what makes a later check read the disk instead of memory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/runtime_reset.h"
#include "engine/prefs/preference_file.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preference_test_folder.h"

namespace engine {
namespace {

// The rest of the name depends on the time of the move, so the tests find the kept files by this
// prefix.
constexpr const char* kDamagedPrefix = "preferences.json.damaged-";

struct Damage {
  const char* name;
  // A std::string because the contents may hold zero bytes: BinaryJunk passes its length, 18,
  // since a plain literal would end at its first zero, after 8 bytes.
  std::string bytes;
  // A fragment the logged reason must contain.
  const char* reason;
};

std::string GoodFile() {
  return PreferenceFile::Serialize(
      {{"a", 1}, {"music volume", 0.8f}, {"player name", std::string("Ana")}});
}

// Leaves out checksums, so a test can write entries by hand; BadEntryTest relies on such entries
// still being read.
std::string Wrap(const std::string& values) {
  return "{\"version\": 1, \"values\": {" + values + "}}";
}

const Damage kDamages[] = {
    {"NotJson", "hello", "not valid JSON"},
    {"Empty", "", "not valid JSON"},
    {"BinaryJunk", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), "not valid JSON"},
    {"NotUtf8", Wrap("\"a\xff\": {\"int\": 1}"), "not valid JSON"},
    {"TopLevelArray", "[1, 2, 3]", "top level is not an object"},
    {"NoVersion", "{\"values\": {}}", "no format version"},
    {"NewerVersion", "{\"version\": 2, \"values\": {}}", "format version 2"},
    {"NoValues", "{\"version\": 1}", "no \"values\" object"},
};

class DamagedFileTest : public PreferenceTestFolder, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsMovedAsideWholeAndTheStoreStartsEmpty) {
  const Damage& damage = GetParam();
  WriteBytes(StoreFile(), damage.bytes);

  // Capturing starts before HasKey because that first access loads the file and logs the error;
  // the GetInt after it must not log a second one.
  LogCapture log;
  EXPECT_FALSE(PreferenceStore::HasKey("a"));
  EXPECT_EQ(PreferenceStore::GetInt("a", -1), -1);
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, StoreFile().string()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, damage.reason)) << log.entries()[0].message;

  const auto aside = FilesStartingWith(kDamagedPrefix);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, aside[0].string()));
  EXPECT_EQ(ReadBytes(aside[0]), damage.bytes);
  EXPECT_FALSE(std::filesystem::exists(StoreFile()));

  PreferenceStore::SetInt("a", 5);
  ASSERT_TRUE(PreferenceStore::Flush());
  // No WaitForWrites() is needed here: the reset waits for the writer before it drops the values,
  // so the 5 read next comes from disk.
  RuntimeReset::RunAll();
  EXPECT_EQ(PreferenceStore::GetInt("a"), 5);
  // The same capture spans the reset, so a count still at 1 shows that the newly saved file loaded
  // without an error.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(ReadBytes(aside[0]), damage.bytes);
}

INSTANTIATE_TEST_SUITE_P(PreferenceStore, DamagedFileTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& param) {
                           // The text becomes part of a gtest test name, so the names in the table
                           // must be unique and free of spaces and punctuation.
                           return std::string(param.param.name);
                         });

using PreferenceStoreDamageKeepingTest = PreferenceTestFolder;

// The rounds can fall within the same second, where the date alone would give equal names and one
// kept file could replace another.
TEST_F(PreferenceStoreDamageKeepingTest, EveryDamagedFileGetsItsOwnName) {
  const std::string junk[] = {"first junk", "second junk", "third junk"};
  LogCapture log;
  for (const std::string& bytes : junk) {
    WriteBytes(StoreFile(), bytes);
    // Without the reset, the store would answer from the empty preferences of the round before and
    // never look at the new junk.
    RuntimeReset::RunAll();
    EXPECT_FALSE(PreferenceStore::HasKey("a"));
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  std::vector<std::string> kept;
  for (const auto& path : FilesStartingWith(kDamagedPrefix)) kept.push_back(ReadBytes(path));
  // Sorting removes any dependence on listing order; the junk texts are already in alphabetical
  // order, so they compare directly.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, std::vector<std::string>(std::begin(junk), std::end(junk)));
}

// Whatever stands where the file should be is read without waiting on it (a pipe would wait for
// a writer for ever, a link to /dev/zero would read for ever) and set aside whole.
TEST_F(PreferenceStoreDamageKeepingTest, AnythingButARegularFileIsSetAsideWithoutWaiting) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    void (*make)(const fs::path& at);
    const char* kind;
    // For a link this is symlink, not the target's type: the link itself must be moved, while the
    // logged kind describes what it points to.
    fs::file_type asideType;
  };
  const Case cases[] = {
      {"a folder",
       [](const fs::path& at) {
         fs::create_directory(at);
         WriteBytes(at / "inside", "kept");
       },
       "a folder", fs::file_type::directory},
      {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "a pipe",
       fs::file_type::fifo},
      {"a link to an endless device",
       [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, "a device",
       fs::file_type::symlink},
      {"a link to an empty device", [](const fs::path& at) { fs::create_symlink("/dev/null", at); },
       "a device", fs::file_type::symlink},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous round set aside so that exactly one match is expected below;
    // remove_all is needed because the folder case has a file inside.
    for (const fs::path& old : FilesStartingWith(kDamagedPrefix)) fs::remove_all(old);
    c.make(StoreFile());
    RuntimeReset::RunAll();

    LogCapture log;
    EXPECT_FALSE(PreferenceStore::HasKey("a"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("is not a regular file but ") + c.kind));
    EXPECT_TRUE(log.Contains(LogLevel::Error, StoreFile().string()));
    const auto aside = FilesStartingWith(kDamagedPrefix);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::symlink_status(aside[0]).type(), c.asideType);
    if (c.asideType == fs::file_type::directory) {
      EXPECT_EQ(ReadBytes(aside[0] / "inside"), "kept");
    }

    PreferenceStore::SetInt("a", 1);
    // One save per round, made after the odd file was moved away, replaces nothing, so no previous
    // generation exists that could bring "a" back in the next round.
    ASSERT_TRUE(PreferenceStore::Flush());
    ASSERT_TRUE(PreferenceStore::WaitForWrites());
    RuntimeReset::RunAll();
    EXPECT_EQ(PreferenceStore::GetInt("a"), 1);
    EXPECT_EQ(fs::symlink_status(StoreFile()).type(), fs::file_type::regular);
    // Frees the name for the next round: mkfifo and create_symlink fail when something already
    // stands there.
    fs::remove(StoreFile());
  }
}

// A store far larger than any player builds is damage: reading a gigabyte whole would stall the
// start for seconds and take as much memory. The file is sparse, so it costs the disk nothing.
TEST_F(PreferenceStoreDamageKeepingTest, AHugeFileIsSetAsideUnread) {
  namespace fs = std::filesystem;
  WriteBytes(StoreFile(), GoodFile());
  // Growing the file keeps its valid start, which holds "a", and fills the rest with zeros up to
  // 2^30 = 1073741824 bytes, the number the log must show.
  fs::resize_file(StoreFile(), std::uintmax_t{1} << 30);
  RuntimeReset::RunAll();

  LogCapture log;
  EXPECT_FALSE(PreferenceStore::HasKey("a"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, StoreFile().string()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "1073741824 bytes")) << log.entries()[0].message;
  const auto aside = FilesStartingWith(kDamagedPrefix);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(fs::file_size(aside[0]), std::uintmax_t{1} << 30);
  PreferenceStore::SetInt("a", 1);
  ASSERT_TRUE(PreferenceStore::Flush());
  ASSERT_TRUE(PreferenceStore::WaitForWrites());
  RuntimeReset::RunAll();
  EXPECT_EQ(PreferenceStore::GetInt("a"), 1);
}

struct BadEntry {
  const char* name;
  std::string entry;  // the text of the entry "a"
  const char* reason;
};

// The range rows sit just past the limits: 2147483648 is one above the largest 32-bit int and
// -2147483649 one below the smallest, while 1e39 fits a double but exceeds the largest float,
// about 3.4e38.
const BadEntry kBadEntries[] = {
    {"NotTyped", "3", "\"a\" is not an object with one typed value"},
    {"TwoTypes", "{\"int\": 3, \"float\": 3}", "one typed value"},
    {"UnknownType", "{\"bool\": true}", "unknown type \"bool\""},
    {"IntHoldsText", "{\"int\": \"seven\"}", "does not hold an int"},
    {"IntHoldsFraction", "{\"int\": 1.5}", "does not hold an int"},
    {"IntHoldsNull", "{\"int\": null}", "does not hold an int"},
    {"IntTooBig", "{\"int\": 2147483648}", "int out of range"},
    {"IntTooSmall", "{\"int\": -2147483649}", "int out of range"},
    {"FloatTooBig", "{\"float\": 1e39}", "float out of range"},
    {"FloatHoldsWord", "{\"float\": \"big\"}", "does not hold a float"},
    {"StringHoldsNumber", "{\"string\": 5}", "does not hold a string"},
};

class BadEntryTest : public PreferenceTestFolder, public testing::WithParamInterface<BadEntry> {};

// One entry that holds no value of its type costs that entry alone: the coins and the collection
// beside it are kept.
TEST_P(BadEntryTest, FallsBackToItsDefaultAndEveryOtherEntryIsKept) {
  const BadEntry& bad = GetParam();
  // The bad entry stands between good ones, so reading has to carry on past it: "coins" comes
  // before, "volume" and "name" after.
  const std::string bytes = Wrap("\"coins\": {\"int\": 250}, \"a\": " + bad.entry +
                                 ", \"volume\": {\"float\": 0.5}, \"name\": {\"string\": \"Ana\"}");
  WriteBytes(StoreFile(), bytes);

  LogCapture log;
  EXPECT_EQ(PreferenceStore::GetInt("a", -1), -1);
  EXPECT_FALSE(PreferenceStore::HasKey("a"));
  EXPECT_EQ(PreferenceStore::GetInt("coins"), 250);
  EXPECT_EQ(PreferenceStore::GetFloat("volume"), 0.5f);
  EXPECT_EQ(PreferenceStore::GetString("name"), "Ana");
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, bad.reason)) << log.entries()[0].message;
  EXPECT_TRUE(log.Contains(LogLevel::Error, StoreFile().string()));
  const auto kept = FilesStartingWith(kDamagedPrefix);
  ASSERT_EQ(kept.size(), 1u) << "a copy of the file as it was";
  EXPECT_EQ(ReadBytes(kept[0]), bytes);

  // Nothing was set since loading, yet this save rewrites the file from the values in memory,
  // which no longer include "a"; that is why the reload adds no second error.
  ASSERT_TRUE(PreferenceStore::Flush());
  RuntimeReset::RunAll();
  EXPECT_EQ(PreferenceStore::GetInt("coins"), 250);
  EXPECT_EQ(PreferenceStore::GetString("name"), "Ana");
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the saved file reads cleanly";
}

INSTANTIATE_TEST_SUITE_P(PreferenceStore, BadEntryTest, testing::ValuesIn(kBadEntries),
                         [](const testing::TestParamInfo<BadEntry>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace engine
