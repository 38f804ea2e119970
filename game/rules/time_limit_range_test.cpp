// A variable time limit keeps to 1 second .. 2^31 - 1 ms. A stored limit outside (an earlier
// build let a remote percentage of 250 make it negative, and every loss pushed it further down)
// heals to the variant's default when it is read; a win or a loss never moves it outside.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "game/block/game_block.h"
#include "game/rules/game_type.h"
#include "game/rules/timed_game.h"
#include "game/testing/app_runs.h"
#include "game/testing/game_starter.h"
#include "game/testing/game_test_world.h"

namespace {

// The Limited Time game's authored limit: 15 minutes.
constexpr std::int64_t kDefaultLimit = 900000;
constexpr std::int64_t kLongest = 2147483647;

class TimeLimitRangeTest : public ::testing::Test {
 protected:
  TimeLimitRangeTest() { test.world().Step(); }

  static GameType& Limited() { return *GameType::Find("LimitedTimeGame"); }

  GameTestWorld test;
};

TEST_F(TimeLimitRangeTest, AStoredLimitOutsideTheRangeIsPutBackToTheDefault) {
  struct Case {
    std::int64_t stored;
    std::int64_t read;
  };
  const Case cases[] = {
      {-1350000, kDefaultLimit}, {0, kDefaultLimit},   {999, kDefaultLimit}, {1000, 1000},
      {855000, 855000},          {kLongest, kLongest},
  };
  GameType& type = Limited();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::PreferenceStore::SetInt(type.TimeLimitKey(), static_cast<std::int32_t>(c.stored));
    engine::LogCapture log;
    EXPECT_EQ(type.GetTimeLimitValue(), c.read);
    const bool healed = c.read != c.stored;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), healed ? 1 : 0);
    if (healed) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, type.TimeLimitKey()));
    }
    EXPECT_EQ(engine::PreferenceStore::GetInt(type.TimeLimitKey(), 0), c.read) << "stored back";
  }
}

TEST_F(TimeLimitRangeTest, AWinOrALossAtAnEndOfTheRangeStaysThere) {
  struct Case {
    std::int64_t limit;
    bool won;
    std::int64_t next;
  };
  // 5 % of 1000 ms would take it to 950; 5 % more than 2^31 - 1 would wrap round to negative.
  const Case cases[] = {{1000, true, 1000}, {kLongest, false, kLongest}, {1000, false, 1050}};
  GameType& type = Limited();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    type.SetTimeLimitValue(c.limit);
    type.AmendTimeLimit(c.won);
    EXPECT_EQ(type.GetTimeLimitValue(), c.next);
  }
}

// The player's side: a store damaged by an earlier run gives the next run's game the default
// limit, and winning it shortens the limit as usual.
TEST(TimeLimitHealTest, ADamagedStoreGivesTheNextGameTheDefaultLimit) {
  AppRuns runs;
  runs.Start();
  GameType* type = GameType::Find("LimitedTimeGame");
  ASSERT_NE(type, nullptr);
  engine::PreferenceStore::SetInt(type->TimeLimitKey(), -1350000);
  engine::PreferenceStore::Flush();

  engine::HeadlessWorld& next = runs.Start();
  auto* game = dynamic_cast<TimedGame*>(StartGame(next, {"LimitedTimeGame"}));
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->timeLimit(), kDefaultLimit);
  game->gameBlock()->ClearBlock();
  next.Steps(2);
  ASSERT_TRUE(TimedGame::LastGameWon());
  EXPECT_EQ(game->gameType()->GetTimeLimitValue(), 855000);
}

}  // namespace
