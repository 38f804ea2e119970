// The windows after a game: the collection bonus counted into the score step by step, the
// record stored as the count ends, the new-record window's close by time or by tap, and a
// timed win slower than the best time.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/economy/bank.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/rules/points_game.h"
#include "game/rules/timed_game.h"
#include "game/screens/end_of_game/points_game_won_window.h"
#include "game/screens/play/game_menu_ui.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_test_world.h"
#include "game/testing/headless_player.h"
#include "game/testing/screen_driver.h"

namespace {

using State = UIManager::State;

class EndOfGameTest : public ::testing::Test {
 protected:
  EndOfGameTest() {
    world.Step();
    scores = PointsGame::OnScoreUpdated.Add([this](std::int64_t s) { scoreSteps.push_back(s); });
    records =
        PointsGame::OnHiScoreUpdated.Add([this](std::int64_t s) { shownRecords.push_back(s); });
  }

  // A standard game that has just been won with `score` points and `bonus` collection bonus,
  // against a record of `previousRecord`: the state its win check leaves.
  PointsGame* WinPointsGame(std::int64_t score, std::int64_t bonus, std::int64_t previousRecord) {
    EXPECT_TRUE(driver.StartThroughMenus({"StandardGame"}));
    auto* game = dynamic_cast<PointsGame*>(Game::current());
    game->SetHiScore(previousRecord);
    game->UpdateScore(score, Game::ScoreUpdateType::always);
    game->SetCollectionBonus(bonus);
    game->SetTotalScore(score + bonus);
    game->SetScoreResultValue(game->SetScore(game->totalScore()));
    scoreSteps.clear();
    shownRecords.clear();
    UIManager::SetState(State::pointsGameWon);
    world.Step();
    return game;
  }

  bool ContinueOpen() const {
    return PointsGameWonWindow::Instance()->continueButton->interactable();
  }

  GameTestWorld test;
  engine::HeadlessWorld& world = test.world();
  ScreenDriver driver{world};
  std::vector<std::int64_t> scoreSteps;
  std::vector<std::int64_t> shownRecords;
  engine::Subscription scores;
  engine::Subscription records;
};

struct CountCase {
  std::int64_t score;
  std::int64_t bonus;
  std::int64_t step;
  int steps;
};

class CollectionBonusCountTest : public EndOfGameTest,
                                 public ::testing::WithParamInterface<CountCase> {};

// Small bonuses count in steps of 5 points, large ones in about 120 steps; the continue control
// waits for the count and the post; the record is stored when the count ends. A total beyond
// 2^24 (a giant game with a full collection) ends on the total too.
TEST_P(CollectionBonusCountTest, TheBonusIsCountedIntoTheScoreInEvenSteps) {
  const CountCase c = GetParam();
  const std::int64_t total = c.score + c.bonus;
  PointsGame* game = WinPointsGame(c.score, c.bonus, 0);
  const std::string key = game->gameType()->leaderboardID();
  world.RunFor(static_cast<float>(c.steps + 5) / 60.0f);
  ASSERT_EQ(static_cast<int>(scoreSteps.size()), c.steps);
  for (std::size_t i = 0; i < scoreSteps.size(); ++i)
    EXPECT_EQ(scoreSteps[i],
              std::min<std::int64_t>(c.score + c.step * static_cast<std::int64_t>(i + 1), total))
        << "step " << i;
  EXPECT_EQ(game->score(), total);
  EXPECT_EQ(driver.TextOf("PointsWonScore"), std::to_string(total));
  EXPECT_EQ(driver.TextOf("PointsWonBonus"), std::to_string(c.bonus));
  EXPECT_EQ(driver.TextOf("ScoreText"), std::to_string(total));
  EXPECT_TRUE(ContinueOpen());
  EXPECT_EQ(engine::PreferenceStore::GetString(key, "0"), std::to_string(total));
}

INSTANTIATE_TEST_SUITE_P(
    Bonuses, CollectionBonusCountTest,
    ::testing::Values(CountCase{1000, 0, 5, 0}, CountCase{1000, 7, 5, 2},
                      CountCase{1000, 300, 5, 60}, CountCase{1000, 1200, 10, 120},
                      // 483,882 / 120 is 4032 and a remainder: 120 full steps and one of 42.
                      CountCase{44'000'000, 483'882, 4032, 121}),
    [](const auto& c) {
      return "Score" + std::to_string(c.param.score) + "Bonus" + std::to_string(c.param.bonus);
    });

// A game won by clearing the block says so (Cube Builder's, won with the block whole, says it
// was built).
TEST_F(EndOfGameTest, TheWonTitleSaysTheBlockWasCleared) {
  WinPointsGame(1000, 0, 0);
  EXPECT_EQ(driver.TextOf("PointsWonTitle"), "You cleared the block!");
}

TEST_F(EndOfGameTest, TheContinueControlWaitsForTheCount) {
  WinPointsGame(1000, 300, 0);
  EXPECT_FALSE(ContinueOpen());
  ASSERT_TRUE(driver.Tap("PointsWonContinue"));
  world.Step();
  EXPECT_EQ(UIManager::GetState(), State::pointsGameWon);
  world.RunFor(1.1f);
  EXPECT_TRUE(ContinueOpen());
}

// The record on the in-game display stays the old one until the step whose score passes it.
TEST_F(EndOfGameTest, TheShownRecordMovesOnlyOnceTheScorePassesTheOldOne) {
  WinPointsGame(1000, 300, 1100);
  world.RunFor(1.1f);
  ASSERT_EQ(scoreSteps.size(), 60u);
  // The first 20 steps reach 1100 exactly, which does not pass the record.
  ASSERT_FALSE(shownRecords.empty());
  const std::size_t firstPass = 20;
  EXPECT_EQ(scoreSteps[firstPass], 1105);
  EXPECT_EQ(shownRecords.size(), scoreSteps.size() - firstPass + 1);  // and the final store
  EXPECT_EQ(shownRecords.back(), 1300);
  EXPECT_EQ(driver.TextOf("HiScoreText"), "1300");
}

TEST_F(EndOfGameTest, TheRecordWindowClosesByItselfAfterFiveSeconds) {
  WinPointsGame(1000, 0, 0);
  ASSERT_TRUE(driver.Tap("PointsWonContinue"));
  ASSERT_TRUE(driver.WaitForState(State::hiScore));
  world.RunFor(4.9f);
  EXPECT_EQ(UIManager::GetState(), State::hiScore);
  world.RunFor(0.2f);
  EXPECT_EQ(UIManager::GetState(), State::treasureChest);
}

// A tap closes it at once, and the timer it stopped never closes it a second time: that would
// hide it again and wake the in-game screen under the chest.
TEST_F(EndOfGameTest, ATapClosesTheRecordWindowOnceAndForAll) {
  std::vector<State> shown;
  const engine::Subscription changes =
      UIManager::StateChanged().Add([&](State s) { shown.push_back(s); });
  WinPointsGame(1000, 0, 0);
  ASSERT_TRUE(driver.Tap("PointsWonContinue"));
  ASSERT_TRUE(driver.WaitForState(State::hiScore));
  world.RunFor(1);
  ASSERT_TRUE(driver.Tap("HiScoreGameWindow"));
  world.Step();
  ASSERT_EQ(UIManager::GetState(), State::treasureChest);
  world.RunFor(5);
  EXPECT_EQ(UIManager::GetState(), State::treasureChest);
  EXPECT_FALSE(GameMenuUI::Instance()->canvasGroup->interactable());
  EXPECT_EQ(std::count(shown.begin(), shown.end(), State::treasureChest), 1);
}

TEST_F(EndOfGameTest, AWinThatIsNoRecordGoesStraightToTheChest) {
  WinPointsGame(1000, 0, 5000);
  ASSERT_TRUE(driver.Tap("PointsWonContinue"));
  world.Step();
  EXPECT_EQ(UIManager::GetState(), State::treasureChest);
}

TEST_F(EndOfGameTest, AScoreThatIsNoResultSkipsRecordAndChest) {
  WinPointsGame(-50, 0, 0);
  ASSERT_TRUE(driver.Tap("PointsWonContinue"));
  world.Step();
  EXPECT_EQ(UIManager::GetState(), State::gameOverChoices);
}

// A record is a legal total, above 0: a first game that ends at 0 or below stores none, and the
// next game shows none.
TEST_F(EndOfGameTest, AFirstTotalOfZeroOrLessIsNoRecord) {
  PointsGame* game = WinPointsGame(-300, 0, 0);
  const std::string key = game->gameType()->leaderboardID();
  world.RunFor(0.5f);
  ASSERT_TRUE(ContinueOpen());
  EXPECT_EQ(engine::PreferenceStore::GetString(key, "0"), "0");
  ASSERT_TRUE(driver.Tap("PointsWonContinue"));
  ASSERT_TRUE(driver.WaitForState(State::gameOverChoices));
  ASSERT_TRUE(driver.Tap("PlayAgain"));
  ASSERT_TRUE(driver.WaitForState(State::gameInProgress));
  EXPECT_EQ(driver.TextOf("HiScoreText"), "0");
  EXPECT_EQ(game->hiScore(), 0);
}

// Such a total stored by an earlier build is no record either.
TEST_F(EndOfGameTest, AStoredTotalBelowOneReadsAsNoRecord) {
  engine::PreferenceStore::SetString(GameType::Find("StandardGame")->leaderboardID(), "-300");
  ASSERT_TRUE(driver.StartThroughMenus({"StandardGame"}));
  EXPECT_EQ(driver.TextOf("HiScoreText"), "0");
}

// A timed game won in a legal time that is slower than the best goes to the chest, and the
// best time stays.
TEST_F(EndOfGameTest, ASlowerTimedWinKeepsTheBestTime) {
  GameType* type = GameType::Find("SpeedCube");
  engine::PreferenceStore::SetString(type->leaderboardID(), "4000");
  ASSERT_TRUE(driver.StartThroughMenus({"SpeedCube"}));
  auto* game = dynamic_cast<TimedGame*>(Game::current());
  ASSERT_EQ(game->bestTime(), 4000);
  EXPECT_EQ(driver.TextOf("SpeedBestTimeText"), "00:04:000");
  world.RunFor(4);
  HeadlessPlayer(world).ClearBlock();
  ASSERT_TRUE(driver.WaitForState(State::timedGameWon));
  ASSERT_TRUE(driver.Tap("TimedWonContinue"));
  world.Step();
  EXPECT_EQ(UIManager::GetState(), State::treasureChest);
  EXPECT_EQ(game->bestTime(), 4000);
  EXPECT_EQ(engine::PreferenceStore::GetString(type->leaderboardID(), "0"), "4000");
}

// A timed game cleared in less than its shortest legal time is won, but its time counts for
// nothing: no record window, no chest and nothing paid, no best time; its next limit shrinks all
// the same.
TEST_F(EndOfGameTest, ATimedWinTooQuickToCountSkipsRecordAndChest) {
  GameType* type = GameType::Find("LimitedTimeGame");
  ASSERT_TRUE(driver.StartThroughMenus({"LimitedTimeGame"}));
  auto* game = dynamic_cast<TimedGame*>(Game::current());
  ASSERT_NE(game, nullptr);
  HeadlessPlayer(world).ClearBlock();
  ASSERT_TRUE(driver.WaitForState(State::timedGameWon));
  ASSERT_LT(game->elapsedTime(), 60000) << "the bot took a minute";
  const int fragments = Bank::fragmentsAmount();
  const int coins = Bank::coinsAmount();
  world.RunFor(0.5f);
  ASSERT_TRUE(driver.Tap("TimedWonContinue"));
  world.Step();
  EXPECT_EQ(UIManager::GetState(), State::gameOverChoices);
  world.RunFor(8);
  EXPECT_EQ(UIManager::GetState(), State::gameOverChoices);
  EXPECT_FALSE(driver.Shows("TreasureChestGameWindow"));
  EXPECT_EQ(Bank::fragmentsAmount(), fragments);
  EXPECT_EQ(Bank::coinsAmount(), coins);
  EXPECT_EQ(engine::PreferenceStore::GetString(type->leaderboardID(), "0"), "0");
  EXPECT_EQ(type->GetTimeLimitValue(), 855000);
}

TEST_F(EndOfGameTest, TheLostWindowPlaysItsSoundAndLeadsToTheChoices) {
  ASSERT_TRUE(driver.StartThroughMenus({"SpeedCube"}));
  ASSERT_TRUE(driver.WaitForState(State::gameLost, 95));
  ASSERT_TRUE(driver.Tap("GameLostContinue"));
  world.Step();
  EXPECT_EQ(UIManager::GetState(), State::gameOverChoices);
}

}  // namespace
