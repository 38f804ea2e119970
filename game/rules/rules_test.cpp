/*
 * Plays the game rules in a headless world and checks time limits, score comparison, instructions,
 * tap sounds, wins and losses. Some tests ask a GameType directly, while others start a game with
 * Start and then report taps on chosen cubes or let HeadlessPlayer clear the block. Results show
 * after the world has stepped, so tests step or run it before reading the screen state. Times are
 * in milliseconds where limits and scores are concerned, but in seconds for RunFor.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/audio/audio_log.h"
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/transform.h"
#include "engine/time/game_time.h"
#include "game/block/cube.h"
#include "game/block/family.h"
#include "game/block/game_block.h"
#include "game/collection/compendium.h"
#include "game/common/string_extensions.h"
#include "game/rules/game_classes.h"
#include "game/rules/game_type.h"
#include "game/rules/points_game.h"
#include "game/rules/timed_game.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_test_world.h"
#include "game/testing/headless_player.h"

namespace {

using State = UIManager::State;

class RulesTest : public ::testing::Test {
 protected:
  RulesTest() { world.world().Step(); }

  // A missing name is reported as a failure here, but the reference is still taken, so callers
  // must pass a type that exists.
  GameType& Type(const std::string& name) {
    GameType* type = GameType::Find(name);
    EXPECT_NE(type, nullptr) << name;
    return *type;
  }

  // A game of that type, past its first-play instructions and assembled.
  Game* Start(const std::string& name) {
    GameType& type = Type(name);
    // Has to be set before CreateGame, or the first play would open the instructions. The key is
    // the split name, such as "Giant Game" for GiantGame.
    engine::PreferenceStore::SetString(StringExtensions::SplitCamelCase(name), "Played");
    Game* game = type.CreateGameInstance();
    game->CreateGame(&type);
    // The extra tenth of a second carries the run past the end of the assembly.
    world.world().RunFor(type.assembleDuration + 0.1f);
    return game;
  }

  // Two cubes of one design from the block.
  static void FindPair(GameBlock& block, Cube*& a, Cube*& b) {
    // Compares each cube with the others and stops at the first match. Without a pair, a and b
    // keep the values the caller gave them.
    for (Cube* first : block.cubes)
      for (Cube* second : block.cubes)
        if (first != second && first->Matches(*second)) {
          a = first;
          b = second;
          return;
        }
  }

  // GoogleTest builds a new fixture for each test, so each one gets its own world.
  GameTestWorld world;
};

// A win takes 5% off the current limit and a loss adds 5% to it: 900000 * 0.95 = 855000, then
// 855000 * 1.05 = 897750. The two steps do not cancel out, because each works on the latest value.
TEST_F(RulesTest, VariableTimeLimitAdaptsAfterEveryGame) {
  GameType& type = Type("LimitedTimeGame");
  EXPECT_EQ(type.GetTimeLimitValue(), 900000);
  type.AmendTimeLimit(true);
  EXPECT_EQ(type.GetTimeLimitValue(), 855000);
  type.AmendTimeLimit(false);
  EXPECT_EQ(type.GetTimeLimitValue(), 897750);

  // Fixed play has a limit and key of its own, so the 897750 just stored does not show here. The
  // sphere shape changes the key once more.
  type.isFixed = true;
  EXPECT_EQ(type.GetTimeLimitValue(), 1800000);
  EXPECT_EQ(type.TimeLimitKey(), type.fixedCubeLeaderboardID + "_Fixed_Current_Timelimit_Value");
  type.isSphere = true;
  EXPECT_EQ(type.TimeLimitKey(),
            type.fixedSphereLeaderboardID + "_Fixed_Sphere_Current_Timelimit_Value");
}

TEST_F(RulesTest, OnlyVariableTypesStoreALimit) {
  for (const char* name : {"SpeedCube", "StandardGame"}) {
    GameType& type = Type(name);
    const std::int64_t before = type.GetTimeLimitValue();
    // Neither the direct store nor the win's adjustment may move these types from their default.
    type.SetTimeLimitValue(1234);
    type.AmendTimeLimit(true);
    EXPECT_EQ(type.GetTimeLimitValue(), before) << name;
    EXPECT_EQ(type.GetTimeLimitValue(), type.DefaultTimeLimit()) << name;
  }
  // SpeedCube is played as a timed game too, but its limit does not vary, so the lookup gives
  // null.
  EXPECT_EQ(GameType::GetVariableTimedGame("SpeedCube"), nullptr);
  EXPECT_EQ(GameType::GetVariableTimedGame("LimitedTimeGame"), &Type("LimitedTimeGame"));
}

TEST_F(RulesTest, AnUnknownGameClassStartsNothing) {
  GameType type;
  type.gameClassName = "ChessGame";
  engine::LogCapture log;
  EXPECT_EQ(type.CreateGameInstance(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unknown game class ChessGame"));
}

// A game class that lets the test ask its score comparison, which only the games use.
template <class Base>
class CompareProbe : public Base {
 public:
  using Base::CompareScores;
};

// CompareScores is reached through probe classes registered under names of their own. A result of
// 1 means the next score is better, -1 that the current one is, and 0 that they are equal.
TEST_F(RulesTest, ScoresCompareByLegalityThenByDirection) {
  GameClasses::Register("PointsProbe", [] { return std::make_unique<CompareProbe<PointsGame>>(); });
  GameClasses::Register("TimedProbe", [] { return std::make_unique<CompareProbe<TimedGame>>(); });
  struct Case {
    std::int64_t current, next;
    int expected;
  };
  auto compare = [&](const char* typeName, const char* probe, const std::vector<Case>& cases) {
    // A copy, so that naming the probe class leaves the shared game type as it was.
    GameType type = Type(typeName);
    type.gameClassName = probe;
    Game* game = type.CreateGameInstance();
    game->CreateGame(&type);
    for (const Case& c : cases) {
      // The cast must name the class registered under the probe's name, since static_cast does not
      // check it.
      const int result =
          probe == std::string("PointsProbe")
              ? static_cast<CompareProbe<PointsGame>*>(game)->CompareScores(c.current, c.next)
              : static_cast<CompareProbe<TimedGame>*>(game)->CompareScores(c.current, c.next);
      EXPECT_EQ(result, c.expected) << typeName << " " << c.current << " vs " << c.next;
    }
    game->Dispose();
  };
  // For points the higher score wins, and 0 counts as no score, so 5 beats it from either side.
  compare("StandardGame", "PointsProbe",
          {{0, 5, 1}, {5, 0, -1}, {0, 0, 0}, {5, 7, 1}, {7, 5, -1}, {5, 5, 0}});
  // For times the lower one wins, so 65000 beats 70000. The 59999 is faster still but loses,
  // because it is too short to be legal; 0 stands for no time yet.
  compare("LimitedTimeGame", "TimedProbe",
          {{0, 70000, 1}, {70000, 65000, 1}, {65000, 70000, -1}, {70000, 59999, -1}});
}

// Creates the game without Start, which would mark the type as played and skip the instructions.
TEST_F(RulesTest, FirstPlayShowsTheInstructionsOnce) {
  GameType& type = Type("GiantGame");
  Game* game = type.CreateGameInstance();
  game->CreateGame(&type);
  world.world().Step();
  EXPECT_EQ(UIManager::GetState(), State::instructions);
  // "NotPlayed" is the fallback for a missing key, so this shows that the game itself stored the
  // mark.
  EXPECT_EQ(engine::PreferenceStore::GetString("Giant Game", "NotPlayed"), "Played");
  UIManager::SetState(State::gameInProgress);
  world.world().Step();
  // A restart must not bring the instructions back once they have been shown.
  game->RestartGame();
  world.world().Step();
  EXPECT_EQ(UIManager::GetState(), State::gameInProgress);
}

TEST_F(RulesTest, TapsSoundAsTheyGo) {
  Game* game = Start("StandardGame");
  GameBlock& block = *game->gameBlock();
  Cube* a = nullptr;
  Cube* b = nullptr;
  FindPair(block, a, b);
  Cube* other = *std::find_if(block.cubes.begin(), block.cubes.end(),
                              [&](Cube* c) { return !c->Matches(*a); });
  struct Step {
    Cube* tapped;
    const char* clip;
    float volume;
  };
  // The order matters, as each tap builds on the selection left by the one before. After the
  // mismatch with other, a sounds as selected again, which shows the wrong pair was dropped; b
  // then completes the match.
  const Step steps[] = {{a, "CubeSelected", 1}, {a, "CubeDeselected", 1},
                        {a, "CubeSelected", 1}, {other, "BlockError", 0.75f},
                        {a, "CubeSelected", 1}, {b, "Magic Game Bell Item Touch 4", 1}};
  for (const Step& step : steps) {
    // Emptied before each tap, so Last can only be a sound this tap made.
    engine::AudioLog::Clear();
    step.tapped->ReportTap();
    ASSERT_NE(engine::AudioLog::Last(), nullptr) << step.clip;
    EXPECT_EQ(engine::AudioLog::Last()->clipName(), step.clip);
    EXPECT_FLOAT_EQ(engine::AudioLog::Last()->volume, step.volume) << step.clip;
  }
}

TEST_F(RulesTest, AWrongFirstPairGoesNegativeAndIsNotALegalScore) {
  auto* game = static_cast<PointsGame*>(Start("StandardGame"));
  GameBlock& block = *game->gameBlock();
  Cube* a = block.cubes[0];
  Cube* b = *std::find_if(block.cubes.begin(), block.cubes.end(),
                          [&](Cube* c) { return !c->Matches(*a); });
  a->ReportTap();
  b->ReportTap();
  // The penalty comes off a score of 0 and is not held at zero.
  EXPECT_EQ(game->score(), -25);
  const Game::SetScoreResult result = game->SetScore(game->score());
  EXPECT_FALSE(result.isLegal);
  EXPECT_EQ(game->hiScore(), 0);
}

// Whole games, played through the pointer like a player.
TEST_F(RulesTest, APointsGameIsWonByClearingTheBlock) {
  auto* game = static_cast<PointsGame*>(Start("StandardGame"));
  HeadlessPlayer player(world.world());
  const int pairs = player.ClearBlock();
  world.world().Step();
  // 108 pairs are the 216 cubes of the full block.
  EXPECT_EQ(pairs, 108);
  EXPECT_TRUE(game->gameBlock()->cubes.empty());
  EXPECT_EQ(UIManager::GetState(), State::pointsGameWon);
  EXPECT_TRUE(Game::LastGameWon());
  EXPECT_EQ(game->totalScore(), game->score() + game->collectionBonus());
  // This holds because the fresh world has no earlier record to beat.
  EXPECT_TRUE(game->scoreResult().isHighScore());
}

TEST_F(RulesTest, ATimedGameIsWonInTimeAndItsNextLimitShrinks) {
  auto* game = static_cast<TimedGame*>(Start("LimitedTimeGame"));
  HeadlessPlayer player(world.world());
  player.ClearBlock();
  world.world().Step();
  EXPECT_EQ(UIManager::GetState(), State::timedGameWon);
  // One win from the default limit: 900000 * 0.95 = 855000.
  EXPECT_EQ(game->gameType()->GetTimeLimitValue(), 855000);
  EXPECT_GT(game->elapsedTime(), 0);
}

TEST_F(RulesTest, ATimedGameIsLostWhenTheLimitRunsOut) {
  GameType& type = Type("LimitedTimeGame");
  // Set before the game starts, so that it is played against a limit of five seconds.
  type.SetTimeLimitValue(5000);
  auto* game = static_cast<TimedGame*>(Start("LimitedTimeGame"));
  HeadlessPlayer player(world.world());
  // Stops after three pairs, which leaves cubes in the block when time runs out.
  EXPECT_EQ(player.ClearBlock(3), 3);
  world.world().RunFor(6);
  EXPECT_EQ(UIManager::GetState(), State::gameLost);
  EXPECT_FALSE(game->gameBlock()->cubes.empty());
  EXPECT_FALSE(Game::LastGameWon());
  // The loss lengthens the next limit by 5%: 5000 * 1.05 = 5250.
  EXPECT_EQ(type.GetTimeLimitValue(), 5250);
  EXPECT_LE(game->remainingTime(), 0);
}

TEST_F(RulesTest, ASpeedGameIsWonAndNeedsThreeSeconds) {
  auto* game = static_cast<TimedGame*>(Start("SpeedCube"));
  // The shortest legal time is above 2500 and no more than 3000 milliseconds, so exactly three
  // seconds counts.
  EXPECT_FALSE(game->IsScoreLegal(2500));
  EXPECT_TRUE(game->IsScoreLegal(3000));
  HeadlessPlayer player(world.world());
  player.ClearBlock();
  world.world().Step();
  EXPECT_EQ(UIManager::GetState(), State::timedGameWon);
  EXPECT_TRUE(game->scoreResult().isLegal);
  EXPECT_TRUE(game->scoreResult().isBestTime());
}

}  // namespace
