#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime_reset.h"
#include "engine/prefs/preference_file.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preference_test_folder.h"

namespace engine {
namespace {

constexpr const char* kDamagedPrefix = "preferences.json.damaged-";

struct Damage {
  const char* name;
  std::string bytes;
  // A fragment the logged reason must contain.
  const char* reason;
};

std::string GoodFile() {
  return PreferenceFile::Serialize(
      {{"a", 1}, {"music volume", 0.8f}, {"player name", std::string("Ana")}});
}

std::string Wrap(const std::string& values) {
  return "{\"version\": 1, \"values\": {" + values + "}}";
}

const Damage kDamages[] = {
    {"NotJson", "hello", "not valid JSON"},
    {"Empty", "", "not valid JSON"},
    {"Truncated", GoodFile().substr(0, GoodFile().size() * 2 / 3), "not valid JSON"},
    {"BinaryJunk", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), "not valid JSON"},
    {"NotUtf8", Wrap("\"a\xff\": {\"int\": 1}"), "not valid JSON"},
    {"TopLevelArray", "[1, 2, 3]", "top level is not an object"},
    {"NoVersion", "{\"values\": {}}", "no format version"},
    {"NewerVersion", "{\"version\": 2, \"values\": {}}", "format version 2"},
    {"NoValues", "{\"version\": 1}", "no \"values\" object"},
    {"EntryNotTyped", Wrap("\"a\": 3"), "\"a\" is not an object with one typed value"},
    {"TwoTypes", Wrap("\"a\": {\"int\": 3, \"float\": 3}"), "one typed value"},
    {"UnknownType", Wrap("\"a\": {\"bool\": true}"), "unknown type \"bool\""},
    {"IntHoldsText", Wrap("\"a\": {\"int\": \"seven\"}"), "does not hold an int"},
    {"IntHoldsFraction", Wrap("\"a\": {\"int\": 1.5}"), "does not hold an int"},
    {"IntTooBig", Wrap("\"a\": {\"int\": 2147483648}"), "int out of range"},
    {"IntTooSmall", Wrap("\"a\": {\"int\": -2147483649}"), "int out of range"},
    {"FloatTooBig", Wrap("\"a\": {\"float\": 1e39}"), "float out of range"},
    {"FloatHoldsWord", Wrap("\"a\": {\"float\": \"big\"}"), "does not hold a float"},
    {"StringHoldsNumber", Wrap("\"a\": {\"string\": 5}"), "does not hold a string"},
};

class DamagedFileTest : public PreferenceTestFolder, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsMovedAsideWholeAndTheStoreStartsEmpty) {
  const Damage& damage = GetParam();
  WriteBytes(StoreFile(), damage.bytes);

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
  RuntimeReset::RunAll();
  EXPECT_EQ(PreferenceStore::GetInt("a"), 5);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(ReadBytes(aside[0]), damage.bytes);
}

INSTANTIATE_TEST_SUITE_P(PreferenceStore, DamagedFileTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& param) {
                           return std::string(param.param.name);
                         });

using PreferenceStoreDamageKeepingTest = PreferenceTestFolder;

TEST_F(PreferenceStoreDamageKeepingTest, EveryDamagedFileGetsItsOwnName) {
  const std::string junk[] = {"first junk", "second junk", "third junk"};
  LogCapture log;
  for (const std::string& bytes : junk) {
    WriteBytes(StoreFile(), bytes);
    RuntimeReset::RunAll();
    EXPECT_FALSE(PreferenceStore::HasKey("a"));
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  std::vector<std::string> kept;
  for (const auto& path : FilesStartingWith(kDamagedPrefix)) kept.push_back(ReadBytes(path));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, std::vector<std::string>(std::begin(junk), std::end(junk)));
}

TEST_F(PreferenceStoreDamageKeepingTest, UnreadableFileIsMovedAsideBeforeAnySave) {
  // A folder where the file should be: it opens but cannot be read, whoever we run as.
  std::filesystem::create_directory(StoreFile());
  WriteBytes(StoreFile() / "inside", "kept");
  LogCapture log;
  PreferenceStore::SetInt("a", 1);
  ASSERT_TRUE(PreferenceStore::Flush());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));

  const auto aside = FilesStartingWith(kDamagedPrefix);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0] / "inside"), "kept");
  RuntimeReset::RunAll();
  EXPECT_EQ(PreferenceStore::GetInt("a"), 1);
}

}  // namespace
}  // namespace engine
