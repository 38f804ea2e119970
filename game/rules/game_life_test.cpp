// The life of a game, exactly: the timed clock's limit against the last pair, the phases that
// hold the clock, what a restart resets, what Dispose leaves, and where legal scores begin.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/time/game_time.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/collection/compendium.h"
#include "game/rules/game.h"
#include "game/rules/game_classes.h"
#include "game/rules/game_type.h"
#include "game/rules/points_game.h"
#include "game/rules/timed_game.h"
#include "game/screens/dialogs/dialog_layouts.h"
#include "game/screens/dialogs/message_dialog_window.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_starter.h"
#include "game/testing/game_test_world.h"
#include "game/testing/headless_player.h"
#include "game/testing/screen_driver.h"

namespace {

using State = UIManager::State;

// An eighth of a second: the clock moves 125 ms a frame, exactly.
constexpr float kFrame = 0.125f;
constexpr std::int64_t kFrameMs = 125;

class GameLifeTest : public ::testing::Test {
 protected:
  GameLifeTest() { world.Step(); }

  TimedGame* StartTimed(const char* type = "LimitedTimeGame") {
    return static_cast<TimedGame*>(StartGame(world, {type}));
  }

  GameTestWorld test{GameTestWorld::ShippedAssets(), kFrame};
  engine::HeadlessWorld& world = test.world();
};

// The limit is tested before the block: the last pair cleared in the frame the limit is
// reached loses; a millisecond more and it wins.
TEST_F(GameLifeTest, TheTimeLimitIsCheckedBeforeTheBlock) {
  struct Case {
    std::int64_t limitPastTheNextCheck;
    State outcome;
  };
  const Case cases[] = {{0, State::gameLost}, {1, State::timedGameWon}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limitPastTheNextCheck);
    TimedGame* game = StartTimed();
    ASSERT_NE(game, nullptr);
    const std::int64_t limitBefore = game->gameType()->GetTimeLimitValue();
    // The next status check sees one more frame.
    game->SetTimeLimit(game->elapsedTime() + kFrameMs + c.limitPastTheNextCheck);
    game->gameBlock()->ClearBlock();  // the last pair goes in the same frame
    world.Step();
    world.Step();  // the screen manager shows the outcome
    EXPECT_EQ(UIManager::GetState(), c.outcome);
    EXPECT_EQ(Game::LastGameWon(), c.outcome == State::timedGameWon);
    const std::int64_t step = limitBefore / 100 * 5;
    EXPECT_EQ(game->gameType()->GetTimeLimitValue(),
              c.outcome == State::gameLost ? limitBefore + step : limitBefore - step);
    game->Dispose();
    world.Step();
  }
}

// While paused, while the instructions show, and while the message dialog is open, the clock
// of a timed game stands exactly still: once play goes on, it has counted only the frames in
// which the game was played.
TEST_F(GameLifeTest, PauseInstructionsAndTheMessageDialogHoldTheClockExactly) {
  MessageDialogWindow* dialog = BuildMessageDialogWindow();
  struct Case {
    const char* name;
    std::function<void()> hold;
    std::function<void()> release;
  };
  const Case cases[] = {
      {"paused", [] { UIManager::SetState(State::gamePaused); },
       [] { UIManager::SetState(State::gameInProgress); }},
      {"instructions", [] { UIManager::SetState(State::instructions); },
       [] { UIManager::SetState(State::gameInProgress); }},
      {"message dialog", [dialog] { UIManager::ShowUIAsync(dialog, [](bool) {}); },
       [dialog] { dialog->Close(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimedGame* game = StartTimed();
    ASSERT_NE(game, nullptr);
    const std::int64_t start = game->elapsedTime();
    const auto held = [] {
      const State state = UIManager::GetState();
      return state == State::gamePaused || state == State::instructions ||
             MessageDialogWindow::IsShowing();
    };
    int playedFrames = 0;
    int heldFrames = 0;
    const auto frames = [&](int count) {
      for (int i = 0; i < count; ++i) {
        world.Step();
        ++(held() ? heldFrames : playedFrames);
      }
    };
    frames(4);
    c.hold();
    frames(240);  // half a minute
    c.release();
    frames(4);
    ASSERT_FALSE(held());
    EXPECT_GE(heldFrames, 239);
    EXPECT_EQ(game->elapsedTime(), start + playedFrames * kFrameMs);
    EXPECT_EQ(game->remainingTime(), game->timeLimit() - start - playedFrames * kFrameMs);
    game->Dispose();
    world.Step();
  }
}

// A restart is a new play of the same game: no score, no collection bonus, no chain, a clock
// from zero under the limit the last play left, and the last game is not won any more.
TEST_F(GameLifeTest, ARestartResetsScoreClockAndTheWonFlag) {
  for (const char* typeName : {"StandardGame", "LimitedTimeGame", "SpeedCube"}) {
    SCOPED_TRACE(typeName);
    GameType* type = GameType::Find(typeName);
    const int size = type->blockSize;
    type->blockSize = 2;  // eight cubes: quickly won
    Game* game = StartGame(world, {typeName});
    ASSERT_NE(game, nullptr);
    // Designs in the collection, so that the play earns a collection bonus to reset.
    for (Cube* cube : game->gameBlock()->cubes)
      if (!Compendium::IsArtifactDiscovered(*cube)) Compendium::AddItem(*cube);
    HeadlessPlayer player(world);
    player.ClearBlock();
    world.RunFor(1);
    ASSERT_TRUE(Game::LastGameWon());
    if (auto* points = dynamic_cast<PointsGame*>(game)) {
      ASSERT_GT(points->score(), 0);
      ASSERT_GT(points->collectionBonus(), 0);
      ASSERT_GT(points->comboCount(), 0);
    }
    std::int64_t announced = -1;
    auto subscription = PointsGame::OnScoreUpdated.Add([&](std::int64_t s) { announced = s; });
    game->RestartGame();
    const float restartedAt = engine::Time::time();
    EXPECT_FALSE(Game::LastGameWon());
    if (auto* points = dynamic_cast<PointsGame*>(game)) {
      EXPECT_EQ(points->score(), 0);
      EXPECT_EQ(points->totalScore(), 0);
      EXPECT_EQ(points->collectionBonus(), 0);
      EXPECT_EQ(points->comboCount(), 0);
      EXPECT_EQ(announced, 0);
    }
    if (auto* timed = dynamic_cast<TimedGame*>(game)) {
      EXPECT_EQ(timed->startTime(), restartedAt);
      // The limit the won play left: 5% off the variable game's 900 s, the speed game's own 90 s.
      EXPECT_EQ(timed->timeLimit(), typeName == std::string("SpeedCube") ? 90000 : 855000);
      world.Step();
      EXPECT_EQ(timed->elapsedTime(), kFrameMs);
    }
    world.Step();
    EXPECT_EQ(UIManager::GetState(), State::gameInProgress);
    EXPECT_EQ(game->gameBlock()->cubes.size(), 8u);
    game->Dispose();
    type->blockSize = size;
    world.Step();
  }
}

// A play begun again, by the restart question in the middle of a play or as a new game after a
// won one, takes taps at once, and its first pair scores just its points: no multiplier left
// over from the quick matches before, no chain, and the last game no longer counts as won.
TEST_F(GameLifeTest, APlayBegunAgainScoresItsFirstPairPlainly) {
  struct Case {
    const char* name;
    int blockSize;
    std::function<void(PointsGame&)> playThenBeginAgain;
  };
  ScreenDriver driver(world);
  HeadlessPlayer player(world);
  const Case cases[] = {
      {"restarted in play", 6,
       [&](PointsGame&) {
         ASSERT_TRUE(player.TapNextPair());
         ASSERT_TRUE(player.TapNextPair());
         ASSERT_TRUE(driver.Tap("GameRestart"));
         world.RunFor(0.5f);
         ASSERT_TRUE(driver.Tap("MessageDialogYes"));
         ASSERT_TRUE(driver.WaitForState(State::gameInProgress));
         world.RunFor(GameType::Find("StandardGame")->assembleDuration + 0.25f);
       }},
      {"a new game after a won one", 2,
       [&](PointsGame& won) {
         player.ClearBlock();
         world.Step();
         ASSERT_TRUE(Game::LastGameWon());
         won.Dispose();
         world.Step();
         ASSERT_NE(StartGame(world, {"StandardGame"}), nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameType::Find("StandardGame")->blockSize = c.blockSize;
    auto* first = static_cast<PointsGame*>(StartGame(world, {"StandardGame"}));
    ASSERT_NE(first, nullptr);
    c.playThenBeginAgain(*first);
    auto* game = static_cast<PointsGame*>(Game::current());
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(Game::LastGameWon());
    ASSERT_EQ(game->score(), 0);
    int points = 0;
    auto matched = Game::PairMatched.Add(
        [&](Cube*, Cube* tapped) { points = tapped->familyMemberIndex + 15; });
    ASSERT_TRUE(player.TapNextPair()) << "the new play takes taps";
    EXPECT_GT(points, 0);
    EXPECT_EQ(game->score(), points);
    EXPECT_EQ(game->comboCount(), 1);
    game->Dispose();
    world.Step();
  }
}

TEST_F(GameLifeTest, DisposeLeavesNoCurrentGameAndNoBlock) {
  Game* game = StartGame(world, {"StandardGame"});
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(Game::current(), game);
  const engine::Ref<GameBlock> block(game->gameBlock());
  game->Dispose();
  EXPECT_EQ(Game::current(), nullptr);
  EXPECT_EQ(game->gameBlock(), nullptr);
  world.Step();
  EXPECT_EQ(block.Get(), nullptr);
}

// Where legal scores begin: above 0 points, a minute of a timed game, three seconds of the
// speed game; a score that is not legal sets no best and changes no stored value.
TEST_F(GameLifeTest, LegalScoresBeginExactlyAtTheirBounds) {
  struct Case {
    const char* type;
    std::int64_t value;
    bool legal;
  };
  const Case cases[] = {
      {"StandardGame", -25, false},     {"StandardGame", 0, false},
      {"StandardGame", 1, true},        {"LimitedTimeGame", 59999, false},
      {"LimitedTimeGame", 60000, true}, {"LimitedTimeGame", 900000, true},
      {"SpeedCube", 2999, false},       {"SpeedCube", 3000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.value);
    Game* game = StartGame(world, {c.type});
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->IsScoreLegal(c.value), c.legal);
    const Game::SetScoreResult result = game->SetScore(c.value);
    EXPECT_EQ(result.isLegal, c.legal);
    if (dynamic_cast<TimedGame*>(game)) {
      EXPECT_EQ(result.isBestTime(), c.legal);
      EXPECT_EQ(result.newBestTime, c.legal ? c.value : Game::kNoTime);
    } else {
      EXPECT_EQ(result.isHighScore(), c.legal);
      EXPECT_EQ(result.newHighScore, c.legal ? c.value : 0);
    }
    game->Dispose();
    world.Step();
  }
}

}  // namespace
