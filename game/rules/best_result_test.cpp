// What a game keeps for the player beyond the play: the best score or time of each variant,
// through a new game and a new run of the app, and the first play of each game type.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/preference_store.h"
#include "engine/tasks/delay.h"
#include "engine/testing/temp_folder.h"
#include "game/common/game_services.h"
#include "game/common/string_extensions.h"
#include "game/common/wiring.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/rules/points_game.h"
#include "game/rules/timed_game.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_starter.h"
#include "game/testing/game_test_world.h"

namespace {

GameTestWorld::Options On(const engine::TempFolder& machine) {
  GameTestWorld::Options options;
  options.userFolder = machine.path();
  return options;
}

// The best result as the game knows it: the hi-score of a points game, the best time of a
// timed one.
std::int64_t Best(Game& game) {
  if (auto* points = dynamic_cast<PointsGame*>(&game)) return points->hiScore();
  return static_cast<TimedGame&>(game).bestTime();
}

void Update(Game& game, std::int64_t value) {
  if (auto* points = dynamic_cast<PointsGame*>(&game)) return points->UpdateHiScore(value, true);
  static_cast<TimedGame&>(game).UpdateBestTime(value, true);
}

bool SetScoreIsBetter(Game& game, std::int64_t value) {
  const Game::SetScoreResult result = game.SetScore(value);
  return dynamic_cast<PointsGame*>(&game) ? result.isHighScore() : result.isBestTime();
}

struct BestCase {
  const char* type;
  std::int64_t best, worse, better;
};

class BestResultTest : public ::testing::TestWithParam<BestCase> {};

// An update takes a result as good as the best or better, and stores it; a worse one is kept
// out. A won play's score counts as a new best only when it is strictly better, and is stored
// only by the update. What is stored comes back to a new game and to a new run, per variant.
TEST_P(BestResultTest, IsStoredAndReadBackAcrossANewGameAndANewRun) {
  const BestCase& c = GetParam();
  engine::TempFolder machine("lumarith-best");
  std::string key;
  {
    GameTestWorld run(On(machine));
    run.world().Step();
    Game* game = StartGame(run.world(), {c.type});
    ASSERT_NE(game, nullptr);
    key = game->gameType()->leaderboardID();
    EXPECT_EQ(Best(*game), 0);
    int announced = 0;
    auto points = PointsGame::OnHiScoreUpdated.Add([&](std::int64_t) { ++announced; });
    auto timed = TimedGame::OnBestTimeUpdated.Add([&](TimedGame*) { ++announced; });

    Update(*game, c.best);
    EXPECT_EQ(Best(*game), c.best);
    EXPECT_EQ(engine::PreferenceStore::GetString(key), std::to_string(c.best));
    Update(*game, c.worse);
    EXPECT_EQ(Best(*game), c.best) << "a worse result is kept out";
    Update(*game, c.best);
    EXPECT_EQ(Best(*game), c.best) << "an equal one is taken";
    EXPECT_EQ(engine::PreferenceStore::GetString(key), std::to_string(c.best));
    EXPECT_EQ(announced, 3) << "every update is announced, taken or not";

    EXPECT_FALSE(SetScoreIsBetter(*game, c.best)) << "an equal play is no new best";
    EXPECT_TRUE(SetScoreIsBetter(*game, c.better));
    EXPECT_EQ(engine::PreferenceStore::GetString(key), std::to_string(c.best))
        << "a play's score is stored only by the update";

    game->Dispose();
    run.world().Step();
    Game* next = StartGame(run.world(), {c.type});
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Best(*next), c.best);
  }
  GameTestWorld nextRun(On(machine));
  nextRun.world().Step();
  Game* game = StartGame(nextRun.world(), {c.type});
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(Best(*game), c.best);
  game->Dispose();
  nextRun.world().Step();
  // Another variant of the type has a best of its own.
  Game* fixed = StartGame(nextRun.world(), {c.type, false, true});
  ASSERT_NE(fixed, nullptr);
  EXPECT_NE(fixed->gameType()->leaderboardID(), key);
  EXPECT_EQ(Best(*fixed), 0);
}

INSTANTIATE_TEST_SUITE_P(Variants, BestResultTest,
                         ::testing::Values(BestCase{"StandardGame", 500, 400, 501},
                                           BestCase{"LimitedTimeGame", 70000, 80000, 65000},
                                           BestCase{"SpeedCube", 5000, 6000, 4000}),
                         [](const ::testing::TestParamInfo<BestCase>& param) {
                           return std::string(param.param.type);
                         });

struct PlayCase {
  const char* type;
  std::int64_t record;  // the best before the play; 0 is none
  std::int64_t played;
  bool legal;
  bool better;  // a new best: strictly better than a legal record, or any legal play without one
};

// What a won play reports to the end-of-game windows, field by field: a points game reports the
// record before it and the play when it beat it (else 0), a timed game the best time before it
// (the largest time when there was none) and the play when it beat it (else the largest time);
// each leaves the other kind's fields at 0. A play equal to the record is no new best.
TEST(PlayResultTest, ANewBestIsReportedOnlyWhenThePlayIsStrictlyBetter) {
  constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
  const PlayCase cases[] = {
      {"StandardGame", 500, 501, true, true},
      {"StandardGame", 500, 500, true, false},
      {"StandardGame", 500, 499, true, false},
      {"StandardGame", 500, 0, false, false},
      {"StandardGame", 0, 1, true, true},
      {"StandardGame", 0, -25, false, false},
      {"LimitedTimeGame", 70000, 69999, true, true},
      {"LimitedTimeGame", 70000, 70000, true, false},
      {"LimitedTimeGame", 70000, 70001, true, false},
      {"LimitedTimeGame", 70000, 59999, false, false},
      {"LimitedTimeGame", 0, 60000, true, true},
      {"LimitedTimeGame", 0, 59999, false, false},
      {"SpeedCube", 5000, 5000, true, false},
      {"SpeedCube", 5000, 3000, true, true},
      {"SpeedCube", 0, 2999, false, false},
  };
  GameTestWorld test;
  test.world().Step();
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << ": " << c.played << " against " << c.record);
    Game* game = StartGame(test.world(), {c.type});
    ASSERT_NE(game, nullptr);
    auto* points = dynamic_cast<PointsGame*>(game);
    auto* timed = dynamic_cast<TimedGame*>(game);
    if (points) points->SetHiScore(c.record);
    if (timed) timed->SetBestTime(c.record);

    const Game::SetScoreResult result = game->SetScore(c.played);
    EXPECT_EQ(result.isLegal, c.legal);
    if (points) {
      EXPECT_EQ(result.previousHighScore, c.record);
      EXPECT_EQ(result.newHighScore, c.better ? c.played : 0);
      EXPECT_EQ(result.isHighScore(), c.better);
      EXPECT_FALSE(result.isBestTime());
      EXPECT_EQ(result.previousBestTime, 0);
      EXPECT_EQ(result.newBestTime, 0);
    } else {
      EXPECT_EQ(result.previousBestTime, c.record > 0 ? c.record : kNone);
      EXPECT_EQ(result.newBestTime, c.better ? c.played : kNone);
      EXPECT_EQ(result.isBestTime(), c.better);
      EXPECT_FALSE(result.isHighScore());
      EXPECT_EQ(result.previousHighScore, 0);
      EXPECT_EQ(result.newHighScore, 0);
    }
    EXPECT_EQ(Best(*game), c.better ? c.played : c.record) << "the best the game now knows";
    game->Dispose();
    test.world().Step();
  }
}

// A signed-in player whose leaderboard holds `playerScore` (none: no score there), answering a
// frame after each question as the services do, and noting every post.
class SignedInLeaderboard : public GameServices {
 public:
  explicit SignedInLeaderboard(std::optional<std::int64_t> playerScore)
      : playerScore_(playerScore) {}

  bool IsLocalUserAuthenticated() const override { return true; }
  void PostScore(const std::string& leaderboardID, std::int64_t score,
                 const std::function<void(bool)>& callback) override {
    posts.push_back({leaderboardID, score});
    engine::Delay::Frames(1, [callback] {
      if (callback) callback(true);
    });
  }
  void GetPlayerScore(const std::string&,
                      const std::function<void(std::optional<std::int64_t>)>& callback) override {
    engine::Delay::Frames(1, [callback, score = playerScore_] { callback(score); });
  }

  std::vector<std::pair<std::string, std::int64_t>> posts;

 private:
  std::optional<std::int64_t> playerScore_;
};

struct BoardCase {
  const char* type;
  std::int64_t stored;  // the best kept on the machine; 0 is none
  std::optional<std::int64_t> board;
  std::int64_t bestAfter;
  bool storedAfter;  // the best after is written to the machine
  bool posted;       // the machine's best goes up to the leaderboard
};

// At a game's start the best kept on the machine and the player's leaderboard score are made
// one: the better wins, the leaderboard's written to the machine, the machine's posted to the
// leaderboard. An equal score, or none on the leaderboard, changes nothing either way.
TEST(LeaderboardBestTest, TheBetterOfTheMachinesAndTheLeaderboardsBestWins) {
  const BoardCase cases[] = {
      {"StandardGame", 500, 700, 700, true, false},
      {"StandardGame", 500, 300, 500, false, true},
      {"StandardGame", 500, 500, 500, false, false},
      {"StandardGame", 500, std::nullopt, 500, false, false},
      {"StandardGame", 0, 300, 300, true, false},
      {"LimitedTimeGame", 80000, 65000, 65000, true, false},
      {"LimitedTimeGame", 80000, 90000, 80000, false, true},
      {"LimitedTimeGame", 80000, 80000, 80000, false, false},
      {"LimitedTimeGame", 0, 70000, 70000, true, false},
      {"SpeedCube", 5000, 4000, 4000, true, false},
      {"SpeedCube", 5000, 5000, 5000, false, false},
  };
  for (const BoardCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << ": machine " << c.stored << ", leaderboard "
                                    << (c.board ? std::to_string(*c.board) : "none"));
    GameTestWorld test;
    test.world().Step();
    SignedInLeaderboard leaderboard(c.board);
    Wiring::Current().services = &leaderboard;
    const std::string key = GameType::Find(c.type)->leaderboardID();
    if (c.stored > 0) engine::PreferenceStore::SetString(key, std::to_string(c.stored));
    Game* game = StartGame(test.world(), {c.type});
    ASSERT_NE(game, nullptr);
    test.world().Steps(3);  // the answer is in
    EXPECT_EQ(Best(*game), c.bestAfter);
    const std::string storedText = engine::PreferenceStore::GetString(key, "0");
    EXPECT_EQ(storedText, std::to_string(c.storedAfter ? c.bestAfter : c.stored));
    ASSERT_EQ(leaderboard.posts.size(), c.posted ? 1u : 0u);
    if (c.posted) {
      EXPECT_EQ(leaderboard.posts.front().first, key);
      EXPECT_EQ(leaderboard.posts.front().second, c.stored);
    }
    game->Dispose();
    test.world().Step();
    Wiring::Current().services = nullptr;
  }
}

// The instructions show at the first play of each type and never again for it, in this run or
// the next; a type not yet played still shows them in the next run.
TEST(FirstPlayTest, IsKeptAcrossARestartOfTheApp) {
  engine::TempFolder machine("lumarith-first-play");
  const auto play = [](engine::HeadlessWorld& world, const char* typeName) {
    GameType* type = GameType::Find(typeName);
    Game* game = type->CreateGameInstance();
    game->CreateGame(type);
    world.Steps(2);
    const UIManager::State shown = UIManager::GetState();
    game->Dispose();
    world.Step();
    return shown;
  };
  {
    GameTestWorld run(On(machine));
    run.world().Step();
    EXPECT_EQ(play(run.world(), "GiantGame"), UIManager::State::instructions);
    EXPECT_EQ(play(run.world(), "GiantGame"), UIManager::State::gameInProgress);
  }
  GameTestWorld nextRun(On(machine));
  nextRun.world().Step();
  EXPECT_EQ(play(nextRun.world(), "GiantGame"), UIManager::State::gameInProgress);
  EXPECT_EQ(play(nextRun.world(), "SpeedCube"), UIManager::State::instructions);
  EXPECT_EQ(engine::PreferenceStore::GetString(StringExtensions::SplitCamelCase("SpeedCube")),
            "Played");
}

}  // namespace
