// The reward questions the treasure chest asks a game, answered from the remote settings in
// force: each game class reads its own ranges and discovery modifier, a draw never reaches the
// top of its range, and each game type's chest comes as often as its setting says.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/random/random.h"
#include "game/persistence/remote_config_manager.h"
#include "game/rules/game.h"
#include "game/rules/game_classes.h"
#include "game/rules/game_type.h"
#include "game/testing/content_copy.h"
#include "game/testing/game_test_world.h"
#include "sdk/remoteconfig/remote_config.h"

namespace {

// Every class with values of its own, none the shipped defaults.
constexpr const char* kRemoteAnswer = R"({"RemoteSettings":{
  "PointsGameMinCoins": 10, "PointsGameMaxCoins": 20,
  "PointsGameMinFragments": 1, "PointsGameMaxFragments": 4,
  "TimedGameMinCoins": 30, "TimedGameMaxCoins": 40,
  "TimedGameMinFragments": 5, "TimedGameMaxFragments": 8,
  "SpeedGameMinCoins": 50, "SpeedGameMaxCoins": 50,
  "SpeedGameMinFragments": 9, "SpeedGameMaxFragments": 12,
  "DefaultDiscoveryTypeModifier": 70, "SpeedGameDefaultDiscoveryTypeModifier": 71,
  "TreasureChestHighFrequency": 0.875, "TreasureChestMedFrequency": 0.5,
  "TreasureChestLowFrequency": 0.125}})";

// The game scene on content whose remote configuration answers kRemoteAnswer.
class RewardsTest : public ::testing::Test {
 protected:
  RewardsTest() {
    content.Write("answer.json", kRemoteAnswer);
    content.Replace(
        "Deployment/Deployment Settings.json", "\"remoteConfigSource\": \"\"",
        "\"remoteConfigSource\": \"" + (content.root() / "answer.json").string() + "\"");
    test.emplace(content.root());
    sdk::RemoteConfig::WaitForFetch();
    for (int frame = 0; frame < 10 && !RemoteConfigManager::fetchComplete(); ++frame)
      test->world().Step();
  }

  ContentCopy content;
  std::optional<GameTestWorld> test;
};

TEST_F(RewardsTest, EachGameClassReadsItsOwnRemoteValues) {
  ASSERT_TRUE(RemoteConfigManager::fetchComplete());
  struct Case {
    const char* gameClass;
    int minCoins, maxCoins, minFragments, maxFragments, discoveryModifier;
  };
  const Case cases[] = {{"PointsGame", 10, 20, 1, 4, 70},
                        {"TimedGame", 30, 40, 5, 8, 70},
                        {"SpeedCube", 50, 50, 9, 12, 71}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameClass);
    const std::unique_ptr<Game> game = GameClasses::Create(c.gameClass);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->MinCoins(), c.minCoins);
    EXPECT_EQ(game->MaxCoins(), c.maxCoins);
    EXPECT_EQ(game->MinFragments(), c.minFragments);
    EXPECT_EQ(game->MaxFragments(), c.maxFragments);
    EXPECT_EQ(game->defaultDiscoveryTypeModifier(), c.discoveryModifier);
  }
}

// Rewards are drawn from the bottom of the range up to, never including, its top; a range
// whose ends meet gives that amount every time.
TEST_F(RewardsTest, ARewardDrawNeverReachesTheTopOfItsRange) {
  struct Case {
    const char* gameClass;
    int lowestCoins, highestCoins, lowestFragments, highestFragments;
  };
  const Case cases[] = {
      {"PointsGame", 10, 19, 1, 3}, {"TimedGame", 30, 39, 5, 7}, {"SpeedCube", 50, 50, 9, 11}};
  engine::Random::InitState(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameClass);
    const std::unique_ptr<Game> game = GameClasses::Create(c.gameClass);
    std::map<int, int> coins;
    std::map<int, int> fragments;
    for (int draw = 0; draw < 4000; ++draw) {
      ++coins[game->GetCoinsRewardAmount()];
      ++fragments[game->GetFragmentsRewardAmount()];
    }
    EXPECT_EQ(coins.begin()->first, c.lowestCoins);
    EXPECT_EQ(coins.rbegin()->first, c.highestCoins);
    EXPECT_EQ(static_cast<int>(coins.size()), c.highestCoins - c.lowestCoins + 1);
    EXPECT_EQ(fragments.begin()->first, c.lowestFragments);
    EXPECT_EQ(fragments.rbegin()->first, c.highestFragments);
  }
}

TEST_F(RewardsTest, EachGameTypesChestComesAsOftenAsItsSettingSays) {
  const std::map<std::string, float> expected = {{"StandardGame", 0.5f},    {"GiantGame", 0.875f},
                                                 {"LimitedTimeGame", 0.5f}, {"SpeedCube", 0.125f},
                                                 {"MatchIt", 0.5f},         {"CubeBuilder", 0.5f},
                                                 {"PictureSearch", 0.875f}};
  ASSERT_EQ(GameType::All().size(), expected.size());
  for (GameType* type : GameType::All()) {
    SCOPED_TRACE(type->name);
    // The frequency is the game type's; any game class asks it the same way.
    const std::unique_ptr<Game> game = GameClasses::Create("PointsGame");
    game->SetGameType(type);
    EXPECT_EQ(game->GetTreasureChestFrequency(), expected.at(type->name));
  }
}

}  // namespace
