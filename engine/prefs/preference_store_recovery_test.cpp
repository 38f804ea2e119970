// Damage the game never does itself but disks and sync tools do: flipped bytes and cut files. The
// store keeps its previous generation beside it and each entry's checksum, so damage costs at
// most what changed since the previous save, and never reads back as a wrong value.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime_reset.h"
#include "engine/prefs/preference_file.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preference_test_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrevious = "preferences.json.previous";
constexpr const char* kDamagedPrefix = "preferences.json.damaged-";

// A store the size of a player's after some weeks of play (about 7.5 KB): balances, daily bonus
// dates, best scores and time limits per leaderboard, zoom and sound settings, and the collection
// record (a long Base64 string).
PreferenceValues RealisticStore() {
  PreferenceValues values;
  values.emplace("PRODUCT_coins_VALUE", 12840);
  values.emplace("PRODUCT_fragments_VALUE", 312);
  values.emplace("bnsl", 6);
  values.emplace("ltp", std::string("5249301234567890123"));
  values.emplace("100650", std::string("5249301200000000000"));
  values.emplace("LastSaveTime", std::string("5249301234567000000"));
  values.emplace("DisableGPGSignInRequest", 0);
  values.emplace("InHouse_AdvertIndex", 3);
  for (int board = 0; board < 24; ++board) {
    const std::string id = "CgkIq7Lm9YkVEAIQ" + std::to_string(board);
    values.emplace(id, std::to_string(1000 + board * 37));
    values.emplace(id + "Zoom_Slider_Value", 0.25f + static_cast<float>(board) / 100.f);
    if (board % 3 == 0) values.emplace(id + "_Current_Timelimit_Value", 90000 - board * 500);
  }
  values.emplace("Music_value", 0.8f);
  values.emplace("Sound Effects_value", 1.f);
  values.emplace("Classic Cube", std::string("Played"));
  values.emplace("Match It", std::string("Played"));
  std::string record;
  for (int i = 0; record.size() < 1200; ++i)
    record += "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVo" + std::to_string(i % 10);
  values.emplace("Collection_DataV1.00", record + "==");
  return values;
}

void Store(const PreferenceValues& values) {
  PreferenceStore::DeleteAll();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value))
      PreferenceStore::SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value))
      PreferenceStore::SetFloat(key, *f);
    else
      PreferenceStore::SetString(key, std::get<std::string>(value));
  }
  ASSERT_TRUE(PreferenceStore::Flush());
  ASSERT_TRUE(PreferenceStore::WaitForWrites());
}

// What the store holds under `key` now, as the variant the file holds (nullopt when absent).
std::optional<PreferenceValue> Read(const std::string& key, const PreferenceValue& like) {
  if (!PreferenceStore::HasKey(key)) return std::nullopt;
  if (std::holds_alternative<int>(like)) return PreferenceValue(PreferenceStore::GetInt(key, -7));
  if (std::holds_alternative<float>(like))
    return PreferenceValue(PreferenceStore::GetFloat(key, -7.f));
  return PreferenceValue(PreferenceStore::GetString(key, "<none>"));
}

class PreferenceStoreRecoveryTest : public PreferenceTestFolder {
 protected:
  // Two saves: `previous` first, then `newest` over it.
  void SaveTwoGenerations(const PreferenceValues& previous, const PreferenceValues& newest) {
    Store(previous);
    Store(newest);
    RuntimeReset::RunAll();
  }

  void RemoveDamagedCopies() {
    for (const fs::path& aside : FilesStartingWith(kDamagedPrefix)) fs::remove(aside);
  }
};

// The newest generation changes some balances and adds keys; the previous one is the save before.
struct Generations {
  PreferenceValues previous = RealisticStore();
  PreferenceValues newest = [] {
    PreferenceValues values = RealisticStore();
    values["PRODUCT_coins_VALUE"] = 13090;
    values["bnsl"] = 7;
    values["Collection_DataV1.00"] = std::get<std::string>(values["Collection_DataV1.00"]) + "AB";
    values.emplace("Picture Search", std::string("Played"));
    return values;
  }();
};

TEST_F(PreferenceStoreRecoveryTest, EverySingleByteFlipOfTheNewestLosesNothingThePreviousHeld) {
  const Generations generations;
  SaveTwoGenerations(generations.previous, generations.newest);
  const std::string newest = ReadBytes(StoreFile());
  ASSERT_GT(newest.size(), 7000u);
  ASSERT_LT(newest.size(), 8500u);
  ASSERT_TRUE(fs::exists(folder() / kPrevious));
  const std::string previous = ReadBytes(folder() / kPrevious);

  int lossesFromThePrevious = 0;
  int wrongValues = 0;
  int unnoticed = 0;
  // The lines before the first entry's checksum (the format version) are few and decide how the
  // rest is read: each of their bits is flipped; elsewhere one bit, a different one at each offset.
  const std::size_t header = newest.find("\"checksums\": {") + 14;
  for (std::size_t offset = 0; offset < newest.size(); ++offset) {
    std::vector<unsigned char> masks{static_cast<unsigned char>(1u << (offset % 8))};
    if (offset < header) masks = {1, 2, 4, 8, 16, 32, 64, 128};
    for (const unsigned char mask : masks) {
      std::string damaged = newest;
      damaged[offset] = static_cast<char>(static_cast<unsigned char>(damaged[offset]) ^ mask);
      WriteBytes(StoreFile(), damaged);
      RuntimeReset::RunAll();
      LogCapture log;
      bool changed = false;
      for (const auto& [key, value] : generations.newest) {
        const auto read = Read(key, value);
        const auto before = generations.previous.find(key);
        const bool isNewest = read == value;
        const bool isPrevious = before != generations.previous.end() && read == before->second;
        changed = changed || !isNewest;
        if (!read && before != generations.previous.end()) {
          ++lossesFromThePrevious;
          ADD_FAILURE() << "offset " << offset << " mask " << int(mask) << " lost " << key;
        } else if (read && !isNewest && !isPrevious) {
          ++wrongValues;
          ADD_FAILURE() << "offset " << offset << " mask " << int(mask) << " changed " << key;
        }
      }
      if (changed && log.Count(LogLevel::Error) + log.Count(LogLevel::Warning) == 0) {
        ++unnoticed;
        ADD_FAILURE() << "offset " << offset << " mask " << int(mask) << " changed values silently";
      }
      if (lossesFromThePrevious + wrongValues + unnoticed > 20) FAIL() << "giving up";
      RemoveDamagedCopies();
    }
  }
  EXPECT_EQ(ReadBytes(folder() / kPrevious), previous) << "reading never touches the previous";
}

// A file cut short (a full disk, a copy interrupted) keeps every entry whose line survived whole.
TEST_F(PreferenceStoreRecoveryTest, ACutAtAnyOffsetKeepsEveryEntryBeforeIt) {
  const PreferenceValues values = RealisticStore();
  Store(values);
  RuntimeReset::RunAll();
  const std::string whole = ReadBytes(StoreFile());
  fs::remove(folder() / kPrevious);
  const std::size_t valuesStart = whole.find("\"values\"");
  ASSERT_NE(valuesStart, std::string::npos);

  for (std::size_t cut = 0; cut < whole.size(); cut += 7) {
    WriteBytes(StoreFile(), whole.substr(0, cut));
    RuntimeReset::RunAll();
    LogCapture log;
    for (const auto& [key, value] : values) {
      std::string quoted = "\n    \"" + key + "\": {";
      const std::size_t line = whole.find(quoted, valuesStart);
      ASSERT_NE(line, std::string::npos) << key;
      const std::size_t lineEnd = whole.find('\n', line + 1);
      const bool survived = cut >= whole.rfind('}', lineEnd) + 1;
      const auto read = Read(key, value);
      if (survived) {
        EXPECT_EQ(read, value) << "cut at " << cut << " lost " << key;
      } else {
        EXPECT_FALSE(read) << "cut at " << cut << " made up " << key;
      }
    }
    RuntimeReset::RunAll();
    RemoveDamagedCopies();
  }
}

// A damaged newest file is never kept as the previous generation: the good one before it stays
// until a save has put a good file in place again.
TEST_F(PreferenceStoreRecoveryTest, ADamagedFileNeverReplacesTheGoodPreviousGeneration) {
  const Generations generations;
  SaveTwoGenerations(generations.previous, generations.newest);
  const std::string previous = ReadBytes(folder() / kPrevious);
  std::string damaged = ReadBytes(StoreFile());
  damaged[damaged.find("13090") + 1] = '9';
  WriteBytes(StoreFile(), damaged);
  RuntimeReset::RunAll();

  {
    LogCapture log;
    EXPECT_EQ(PreferenceStore::GetInt("PRODUCT_coins_VALUE"), 12840) << "the previous value";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "does not match its checksum"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "previous generation"));
  }
  EXPECT_EQ(PreferenceStore::GetInt("bnsl"), 7) << "every other entry of the newest is kept";
  PreferenceStore::SetInt("PRODUCT_coins_VALUE", 500);
  ASSERT_TRUE(PreferenceStore::Flush());
  ASSERT_TRUE(PreferenceStore::WaitForWrites());
  EXPECT_EQ(ReadBytes(folder() / kPrevious), previous);

  PreferenceStore::SetInt("PRODUCT_coins_VALUE", 600);
  ASSERT_TRUE(PreferenceStore::Flush());
  ASSERT_TRUE(PreferenceStore::WaitForWrites());
  RuntimeReset::RunAll();
  const auto kept = PreferenceFile::Parse(ReadBytes(folder() / kPrevious));
  ASSERT_TRUE(kept.Whole()) << kept.error;
  EXPECT_EQ(kept.values.at("PRODUCT_coins_VALUE"), PreferenceValue(500));
  EXPECT_EQ(PreferenceStore::GetInt("PRODUCT_coins_VALUE"), 600);
}

// Whatever stands in the newest file's place (nothing, junk, a folder), the previous generation
// gives the player's progress back, with a message.
TEST_F(PreferenceStoreRecoveryTest, ANewestFileThatDoesNotReadFallsBackToThePrevious) {
  const Generations generations;
  const struct {
    const char* name;
    void (*spoil)(const fs::path& file);
  } cases[] = {
      {"gone", [](const fs::path& file) { fs::remove(file); }},
      {"junk", [](const fs::path& file) { WriteBytes(file, "\x89PNG junk"); }},
      {"emptied", [](const fs::path& file) { WriteBytes(file, ""); }},
      {"a folder",
       [](const fs::path& file) {
         fs::remove(file);
         fs::create_directory(file);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveTwoGenerations(generations.previous, generations.newest);
    c.spoil(StoreFile());
    RuntimeReset::RunAll();
    LogCapture log;
    for (const auto& [key, value] : generations.previous) EXPECT_EQ(Read(key, value), value) << key;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, (folder() / kPrevious).string()));
    RuntimeReset::RunAll();
    for (const fs::path& aside : FilesStartingWith(kDamagedPrefix)) fs::remove_all(aside);
  }
}

}  // namespace
}  // namespace engine
