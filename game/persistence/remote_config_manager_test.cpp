/*
 * Runs the remote configuration end to end against a temporary folder: a deployment asset names
 * answer.json there as the source, and each test writes the answer it wants. A headless world
 * supplies the runtime and the frames on which answers are delivered. The tests then look at the
 * settings in force, the captured log, the cache file and the daily bonus reward assets. StartRun
 * stands for restarting the app, keeping the folder but not the run's state, so a test can follow
 * an answer from one run into the next.
 */
#include "game/persistence/remote_config_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/core/user_data.h"
#include "engine/json/json.h"
#include "engine/resources/resources.h"
#include "engine/testing/temp_folder.h"
#include "game/economy/daily_bonus_manager.h"
#include "sdk/remoteconfig/remote_config.h"

namespace {

using engine::LogLevel;

// Must match the text in RemoteConfigManager::settings() word for word; change the two together.
constexpr const char* kEarlyReadWarning =
    "RemoteConfigManager settings queried before remote fetch completed. Return setting value "
    "will be the default";

// Every test begins with a started run but no fetch: the test first writes its answer, then calls
// Init itself or through InitAndDeliver.
class RemoteConfigManagerTest : public testing::Test {
 protected:
  // The folders come first because writing a file does not create them, and the deployment asset
  // is written before anything can load it. The answer.json it names does not exist yet.
  void SetUp() override {
    std::filesystem::create_directories(folder_ / "user");
    std::filesystem::create_directories(folder_ / "assets");
    engine::UserData::SetFolder(folder_ / "user");
    Write("assets/Deployment Settings.json",
          R"({"remoteConfigSource":")" + (folder_ / "answer.json").string() + R"("})");
    StartRun();
  }
  // The reward assets are emptied by hand so that the levels one test fills in do not show up in
  // the next.
  void TearDown() override {
    world_.reset();
    DailyBonusManager::rewardAssets().clear();
    engine::UserData::SetFolder({});
  }

  // A new run of the app: fresh runtime, same user data and assets.
  void StartRun() {
    // The old world is destroyed before its successor is built, so the two never exist together.
    world_.reset();
    world_ = std::make_unique<engine::HeadlessWorld>();
    engine::Resources::SetRoot(folder_ / "assets");
    // Initialised before any fetch, so that the daily bonus is ready when an answer's settings are
    // applied; the reward asset tests depend on it.
    DailyBonusManager::Init();
  }

  // Replaces the whole file. The stream is a temporary, closed at the end of the statement, so a
  // fetch started on the next line finds the complete text.
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(folder_ / relative, std::ios::binary | std::ios::trunc) << text;
  }

  // Init and the frames it takes the answer to arrive.
  void InitAndDeliver() {
    // Waiting ends the fetch itself, but its completion is delivered only by stepping the world.
    // The limit of ten frames turns an answer that never arrives into a failure instead of an
    // endless loop.
    RemoteConfigManager::Init();
    sdk::RemoteConfig::WaitForFetch();
    for (int frame = 0; frame < 10 && !RemoteConfigManager::fetchComplete(); ++frame)
      world_->Step();
    // A failed ASSERT leaves only this helper; the calling test carries on and may report further
    // failures.
    ASSERT_TRUE(RemoteConfigManager::fetchComplete());
  }

  // The settings record has no equality operator, so tests compare its JSON, which covers every
  // field listed in Visit. Called before completion, this would also log the early-read warning.
  static std::string SettingsJson() { return engine::Json::Write(RemoteConfigManager::settings()); }
  // Whether this file exists shows whether an answer was kept for offline runs.
  std::filesystem::path CacheFile() const {
    return folder_ / "user" / sdk::RemoteConfig::kCacheFileName;
  }

  // Declaration order matters here: folder_ is initialised from temp_, and world_, declared last,
  // is destroyed before the folder object it works in.
  engine::TempFolder temp_{"lumarith-remote-config"};
  std::filesystem::path folder_ = temp_.path();
  std::unique_ptr<engine::HeadlessWorld> world_;
};

TEST_F(RemoteConfigManagerTest, ReadsBeforeTheAnswerWarnAndGiveTheDefaults) {
  Write("answer.json", R"({"RemoteSettings":{"InterstialDelaySeconds":30}})");
  RemoteConfigManager::Init();
  {
    engine::LogCapture log;
    // The answer is already on disk, but no frame has been stepped, so the default of 60 still
    // holds instead of the 30 it carries.
    EXPECT_FALSE(RemoteConfigManager::fetchComplete());
    EXPECT_EQ(RemoteConfigManager::settings().InterstialDelaySeconds, 60);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, kEarlyReadWarning));
  }
  sdk::RemoteConfig::WaitForFetch();
  world_->Steps(3);
  // A second capture, opened after delivery, so the warning provoked above is not counted: a read
  // after completion must log none.
  engine::LogCapture log;
  EXPECT_EQ(RemoteConfigManager::settings().InterstialDelaySeconds, 30);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// One table of answers, each checked for three results: the settings in force, the warnings and
// errors logged, and whether the answer was cached.
TEST_F(RemoteConfigManagerTest, RemoteAnswerOverridesOnlyTheFieldsItHolds) {
  RemoteConfigSettings authored;
  // Both values differ from the built-in ones (60 seconds, fourteen bonus entries), so the case
  // that falls back on the asset cannot pass with plain defaults.
  authored.InterstialDelaySeconds = 45;
  authored.DailyBonusRewards = {{1, 2, 3, 4}};
  Write("assets/Remote Config Settings.json", engine::Json::Write(authored));

  RemoteConfigSettings maxLevel20;
  maxLevel20.MaxBonusLevel = 20;
  RemoteConfigSettings nothingChanged;
  struct Case {
    const char* name;
    std::string answer;
    // A reference, so the expected records above must be declared before the table and outlive it.
    const RemoteConfigSettings& expected;
    const char* warnedField;  // the field a warning names, if one does not read
    bool readable;            // false: an error, and the answer is not kept for offline runs
  };
  // Most of the bad answers pair the faulty field with MaxBonusLevel 20, to show that the good
  // field is still taken. A single bad bonus entry costs the whole list, which keeps its fourteen
  // defaults. In the last two cases the value is no object at all, so nothing is taken and nothing
  // is cached.
  const Case cases[] = {
      {"one field", R"({"RemoteSettings":{"MaxBonusLevel":20}})", maxLevel20, nullptr, true},
      {"key missing: the resources asset", R"({"Other":1})", authored, nullptr, true},
      {"a fraction for an int",
       R"({"RemoteSettings":{"MaxBonusLevel":20,"PointsGameMinCoins":20.0}})", maxLevel20,
       "PointsGameMinCoins", true},
      {"text for an int", R"({"RemoteSettings":{"PointsGameMinCoins":"20","MaxBonusLevel":20}})",
       maxLevel20, "PointsGameMinCoins", true},
      {"null for an int", R"({"RemoteSettings":{"MaxBonusLevel":20,"PointsGameMinCoins":null}})",
       maxLevel20, "PointsGameMinCoins", true},
      {"text for a float",
       R"({"RemoteSettings":{"MaxBonusLevel":20,"InterstialDelaySeconds":"30"}})", maxLevel20,
       "InterstialDelaySeconds", true},
      {"a bonus entry that does not read",
       R"({"RemoteSettings":{"MaxBonusLevel":20,"DailyBonusRewards":[{"coinsRange":{"x":"a"}}]}})",
       maxLevel20, "DailyBonusRewards", true},
      {"settings sent as a JSON string", R"({"RemoteSettings":"{\"MaxBonusLevel\":20}"})",
       nothingChanged, nullptr, false},
      {"not an object", R"({"RemoteSettings":[1,2]})", nothingChanged, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun();
    // An answer cached by the previous case would otherwise make the check on the cache file
    // meaningless.
    std::filesystem::remove(CacheFile());
    Write("answer.json", c.answer);
    engine::LogCapture log;
    InitAndDeliver();
    EXPECT_EQ(SettingsJson(), engine::Json::Write(c.expected));
    // Exact counts also catch an unexpected extra warning, such as one for the good field beside
    // the bad one.
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnedField ? 1 : 0);
    if (c.warnedField) {
      EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warnedField));
    }
    EXPECT_EQ(log.Contains(LogLevel::Error, "RemoteSettings"), !c.readable);
    EXPECT_EQ(std::filesystem::exists(CacheFile()), c.readable);
  }
}

// Every setting at both ends of its range is taken; just beyond either end it is refused alone,
// with a warning naming it, and keeps its default while the rest of the answer is taken.
TEST_F(RemoteConfigManagerTest, EverySettingIsTakenWithinItsRangeAndRefusedAloneBeyondIt) {
  struct Case {
    const char* warned;  // the setting the warning names
    std::string field;   // its JSON in the answer, "#" where the value goes
    const char* lowest;  // the ends of its range
    const char* highest;
    const char* below;  // just beyond them; nullptr where nothing lies beyond
    const char* above;
  };
  // Appended piece by piece: GCC 12 at -O3 takes `"literal" + std::string` for an overlapping
  // copy (-Werror=restrict), which stops the release build.
  const auto plain = [](const char* name) {
    // For MaxBonusLevel this gives "MaxBonusLevel":# with the quotes included, ready for the value
    // to replace the mark.
    std::string field = "\"";
    field += name;
    field += "\":#";
    return field;
  };
  // The table's second entry, the amount under test in place of "#".
  const auto bonus = [](const char* entry) {
    // The first entry is always within range, so a refusal has to name index 1, which proves that
    // the check goes past the start of the list and reports the right position.
    return R"("DailyBonusRewards":[{"coinsRange":{"x":0,"y":0},"fragmentsRange":{"x":1,"y":1}},)" +
           std::string(entry) + "]";
  };
  // The limits are written out instead of shared with RemoteSettingRanges, so a range changed
  // there must be changed here too. Steps of 0.01 are still large enough for a float: near 86400
  // neighbouring values lie 0.0078125 apart, so 86400.01 becomes about 86400.008 and is outside.
  // LastTimePlayed has no upper case because its limit is the largest float.
  const Case cases[] = {
      {"PointsGameMinCoins", plain("PointsGameMinCoins"), "0", "10000", "-1", "10001"},
      {"PointsGameMaxCoins", plain("PointsGameMaxCoins"), "0", "10000", "-1", "10001"},
      {"PointsGameMinFragments", plain("PointsGameMinFragments"), "0", "1000", "-1", "1001"},
      {"PointsGameMaxFragments", plain("PointsGameMaxFragments"), "0", "1000", "-1", "1001"},
      {"TimedGameMinCoins", plain("TimedGameMinCoins"), "0", "10000", "-1", "10001"},
      {"TimedGameMaxCoins", plain("TimedGameMaxCoins"), "0", "10000", "-1", "10001"},
      {"TimedGameMinFragments", plain("TimedGameMinFragments"), "0", "1000", "-1", "1001"},
      {"TimedGameMaxFragments", plain("TimedGameMaxFragments"), "0", "1000", "-1", "1001"},
      {"TimeGameTimeLimitReductionAmount", plain("TimeGameTimeLimitReductionAmount"), "0", "50",
       "-0.01", "50.01"},
      {"SpeedGameMinCoins", plain("SpeedGameMinCoins"), "0", "10000", "-1", "10001"},
      {"SpeedGameMaxCoins", plain("SpeedGameMaxCoins"), "0", "10000", "-1", "10001"},
      {"SpeedGameMinFragments", plain("SpeedGameMinFragments"), "0", "1000", "-1", "1001"},
      {"SpeedGameMaxFragments", plain("SpeedGameMaxFragments"), "0", "1000", "-1", "1001"},
      {"DefaultDiscoveryTypeModifier", plain("DefaultDiscoveryTypeModifier"), "0", "100", "-1",
       "101"},
      {"SpeedGameDefaultDiscoveryTypeModifier", plain("SpeedGameDefaultDiscoveryTypeModifier"), "0",
       "100", "-1", "101"},
      {"NextExtraTreasureVideoDelay", plain("NextExtraTreasureVideoDelay"), "0", "1440", "-0.01",
       "1440.01"},
      {"CoinsRewardCountdown", plain("CoinsRewardCountdown"), "0", "60", "-1", "61"},
      {"InterstialDelaySeconds", plain("InterstialDelaySeconds"), "0", "86400", "-0.01",
       "86400.01"},
      {"TreasureChestHighFrequency", plain("TreasureChestHighFrequency"), "0", "1", "-0.01",
       "1.01"},
      {"TreasureChestMedFrequency", plain("TreasureChestMedFrequency"), "0", "1", "-0.01", "1.01"},
      {"TreasureChestLowFrequency", plain("TreasureChestLowFrequency"), "0", "1", "-0.01", "1.01"},
      {"WeeklyScoreUpdateFrequency", plain("WeeklyScoreUpdateFrequency"), "5", "3600", "4.99",
       "3600.01"},
      {"LastTimePlayed", plain("LastTimePlayed"), "0", "3.4e38", "-0.01", nullptr},
      {"MaxBonusLevel", plain("MaxBonusLevel"), "1", "100", "0", "101"},
      {"BonusRewardHideTime", plain("BonusRewardHideTime"), "1", "120", "0.99", "120.01"},
      {"DailyBonusRewards[1].coinsRange.x",
       bonus(R"({"coinsRange":{"x":#,"y":2},"fragmentsRange":{"x":1,"y":2}})"), "0", "10000", "-1",
       "10001"},
      {"DailyBonusRewards[1].coinsRange.y",
       bonus(R"({"coinsRange":{"x":1,"y":#},"fragmentsRange":{"x":1,"y":2}})"), "0", "10000", "-1",
       "10001"},
      {"DailyBonusRewards[1].fragmentsRange.x",
       bonus(R"({"coinsRange":{"x":1,"y":2},"fragmentsRange":{"x":#,"y":2}})"), "0", "1000", "-1",
       "1001"},
      {"DailyBonusRewards[1].fragmentsRange.y",
       bonus(R"({"coinsRange":{"x":1,"y":2},"fragmentsRange":{"x":1,"y":#}})"), "0", "1000", "-1",
       "1001"},
  };
  for (const Case& c : cases) {
    // Another setting in the same answer, always taken.
    const std::string beside = std::string(c.warned) == "MaxBonusLevel"
                                   ? R"("BonusRewardHideTime":20)"
                                   : R"("MaxBonusLevel":20)";
    struct Value {
      const char* text;
      bool taken;
    };
    for (const Value value : {Value{c.lowest, true}, Value{c.highest, true}, Value{c.below, false},
                              Value{c.above, false}}) {
      // Skips the end beyond which there is nothing to try.
      if (!value.text) continue;
      SCOPED_TRACE(std::string(c.warned) + " = " + value.text);
      std::string field = c.field;
      field.replace(field.find('#'), 1, value.text);
      // For MaxBonusLevel at 0 this gives {"MaxBonusLevel":0,"BonusRewardHideTime":20}.
      const std::string settings = "{" + field.append(",").append(beside) + "}";
      RemoteConfigSettings expected;
      // A refused value is left out of the expected record, so its field must equal the default
      // while the companion is still taken. For a bonus amount that means the whole default list,
      // not just the one entry.
      engine::Json::ReadEachFieldInto(value.taken ? settings : "{" + beside + "}", expected);
      StartRun();
      std::filesystem::remove(CacheFile());
      Write("answer.json", R"({"RemoteSettings":)" + settings + "}");
      engine::LogCapture log;
      InitAndDeliver();
      EXPECT_EQ(SettingsJson(), engine::Json::Write(expected));
      EXPECT_EQ(log.Count(LogLevel::Warning), value.taken ? 0 : 1);
      if (!value.taken) {
        // The opening bracket ties the match to the end of the name, as in "MaxBonusLevel (0 is
        // outside 1 to 100)".
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string(c.warned) + " ("));
      }
    }
  }
}

// With an empty source the completion must still wait for a frame: it may not arrive inside Init,
// and one step must be enough. It is repeated over twenty runs because a result that hung on
// timing could come out right once by luck.
TEST_F(RemoteConfigManagerTest, WithoutARemoteSourceTheFetchCompletesOnTheFirstFrame) {
  Write("assets/Deployment Settings.json", R"({"remoteConfigSource":""})");
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(run);
    StartRun();
    RemoteConfigManager::Init();
    EXPECT_FALSE(RemoteConfigManager::fetchComplete());
    world_->Step();
    ASSERT_TRUE(RemoteConfigManager::fetchComplete());
    EXPECT_EQ(SettingsJson(), engine::Json::Write(RemoteConfigSettings()));
  }
}

// The first run leaves its answer in the cache, and removing the source makes the second run fall
// back on it. The cached 20 for MaxBonusLevel must not be applied: the handler takes settings from
// a remote origin only, so the default of 14 stays.
TEST_F(RemoteConfigManagerTest, CachedAnswerCompletesTheFetchButKeepsTheDefaults) {
  Write("answer.json", R"({"RemoteSettings":{"MaxBonusLevel":20}})");
  InitAndDeliver();
  ASSERT_EQ(RemoteConfigManager::settings().MaxBonusLevel, 20);

  StartRun();
  std::filesystem::remove(folder_ / "answer.json");
  InitAndDeliver();
  EXPECT_EQ(sdk::RemoteConfig::origin(), sdk::ConfigOrigin::Cached);
  EXPECT_EQ(SettingsJson(), engine::Json::Write(RemoteConfigSettings()));
}

TEST_F(RemoteConfigManagerTest, RemoteAnswerRewritesTheRewardAssetsOfLevelsItHasEntriesFor) {
  // No accepted setting can be negative, so -1 marks a reward asset that was left alone.
  const IntRange authored{-1, -1};
  for (int level = 0; level <= 15; ++level)
    DailyBonusManager::rewardAssets()[level] = {level, authored, authored, {}};
  Write("answer.json", R"({"RemoteSettings":{"DailyBonusRewards":[
      {"coinsRange":{"x":1,"y":2},"fragmentsRange":{"x":3,"y":4}}]}})");
  InitAndDeliver();
  // The list in the answer replaces the default one instead of being merged into it: one entry
  // remains, not fourteen.
  ASSERT_EQ(RemoteConfigManager::settings().DailyBonusRewards.size(), 1u);
  EXPECT_EQ(DailyBonusManager::rewardAssets()[1].coinsRange, (IntRange{1, 2}));
  EXPECT_EQ(DailyBonusManager::rewardAssets()[1].fragmentsRange, (IntRange{3, 4}));
  // Entry 0 serves level 1, so no entry belongs to level 0, and levels 2 and 15 lie past the end
  // of a list of one.
  for (int level : {0, 2, 15}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(DailyBonusManager::rewardAssets()[level].coinsRange, authored);
  }
}

TEST_F(RemoteConfigManagerTest, DefaultEntriesServeFourteenLevels) {
  for (int level = 1; level <= 15; ++level)
    DailyBonusManager::rewardAssets()[level] = {level, {-1, -1}, {-1, -1}, {}};
  // An empty object is still a readable remote answer: it changes no field, yet the settings are
  // applied and announced, which is what writes the default entries into the reward assets.
  Write("answer.json", R"({"RemoteSettings":{}})");
  InitAndDeliver();
  EXPECT_EQ(DailyBonusManager::rewardAssets()[1].fragmentsRange, (IntRange{1, 1}));
  // Level 14 takes the last default row, {110, 140, 11, 14}; level 15 has no row and keeps its -1
  // marks.
  EXPECT_EQ(DailyBonusManager::rewardAssets()[14].coinsRange, (IntRange{110, 140}));
  EXPECT_EQ(DailyBonusManager::rewardAssets()[14].fragmentsRange, (IntRange{11, 14}));
  EXPECT_EQ(DailyBonusManager::rewardAssets()[15].coinsRange, (IntRange{-1, -1}));
}

}  // namespace
