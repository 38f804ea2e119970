// A game's road through the screens, played as a player plays it: taps on the named controls of
// the shipped scene, from the main menu through a game of each timer type to its end and back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/prefs/preference_store.h"
#include "game/economy/bank.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/rules/points_game.h"
#include "game/rules/timed_game.h"
#include "game/screens/end_of_game/game_lost_window.h"
#include "game/screens/menu/main_menu_ui.h"
#include "game/screens/time_display.h"
#include "game/screens/ui_manager.h"
#include "game/testing/app_runs.h"
#include "game/testing/game_test_world.h"
#include "game/testing/headless_player.h"
#include "game/testing/screen_driver.h"

namespace {

using State = UIManager::State;

// The shortest time a timed game's win counts as a result.
constexpr float kLegalTimedPlay = 61;

std::string Formatted(std::int64_t milliseconds, const GameType& type) {
  std::string text;
  TimeDisplay::SetScoreBuilderContents(text, milliseconds, type.showMinutes, type.showMilliseconds);
  return text;
}

// From a won game's window on to the game-over choices, taking every window as it comes.
void ContinueToChoices(ScreenDriver& driver, const char* continueButton) {
  ASSERT_TRUE(driver.Tap(continueButton));
  for (int window = 0; window < 3 && UIManager::GetState() != State::gameOverChoices; ++window) {
    driver.WaitForState(State::gameOverChoices, 1);
    if (UIManager::GetState() == State::hiScore) driver.Tap("HiScoreGameWindow");
    driver.WaitForState(State::gameOverChoices, 8);
  }
  ASSERT_EQ(UIManager::GetState(), State::gameOverChoices);
}

class GameRoadTest : public ::testing::Test {
 protected:
  GameRoadTest() { world.Step(); }

  GameTestWorld test;
  engine::HeadlessWorld& world = test.world();
  ScreenDriver driver{world};
  HeadlessPlayer player{world};
};

TEST_F(GameRoadTest, APointsGameRunsFromTheMenuThroughEveryWindowOfItsEnd) {
  ASSERT_EQ(UIManager::GetState(), State::mainMenu);
  ASSERT_TRUE(driver.Tap("MainMenuPlay"));
  EXPECT_TRUE(driver.Shows("ChooseGameWindow"));
  ASSERT_TRUE(driver.Tap("ChooseGame_StandardGame"));
  EXPECT_TRUE(driver.Shows("GameOptionsWindow"));
  ASSERT_TRUE(driver.Tap("OptionsStart"));
  // The first play of a type opens with its instructions, over the block.
  ASSERT_TRUE(driver.WaitForState(State::instructions));
  EXPECT_FALSE(driver.Shows("MainMenuUI"));
  EXPECT_EQ(driver.TextOf("InstructionsGameName"), "Standard Game");
  ASSERT_TRUE(driver.Tap("InstructionsClose"));
  ASSERT_TRUE(driver.WaitForState(State::gameInProgress));
  EXPECT_TRUE(driver.Shows("PointsGameUIParts"));
  EXPECT_FALSE(driver.Shows("TimedGameUIParts"));
  EXPECT_FALSE(driver.Shows("SpeedGameUIParts"));
  EXPECT_TRUE(driver.Shows("ZoomSlider"));
  world.RunFor(2.5f);

  ASSERT_GT(player.ClearBlock(), 0);
  ASSERT_TRUE(driver.WaitForState(State::pointsGameWon));
  auto* game = dynamic_cast<PointsGame*>(Game::current());
  ASSERT_NE(game, nullptr);
  world.RunFor(2.5f);
  EXPECT_EQ(driver.TextOf("PointsWonScore"), std::to_string(game->totalScore()));
  EXPECT_EQ(driver.TextOf("ScoreText"), std::to_string(game->totalScore()));
  ASSERT_TRUE(driver.Tap("PointsWonContinue"));
  // A first win is a record.
  ASSERT_TRUE(driver.WaitForState(State::hiScore));
  EXPECT_EQ(driver.TextOf("HiScoreTitle"), "New high score!");
  EXPECT_EQ(driver.TextOf("HiScoreRecord"), std::to_string(game->totalScore()));
  ASSERT_TRUE(driver.WaitForState(State::treasureChest, 6));
  ASSERT_TRUE(driver.WaitForState(State::gameOverChoices, 8));

  // Play again: the same game from the start, without the options.
  const std::int64_t record = game->totalScore();
  ASSERT_TRUE(driver.Tap("PlayAgain"));
  ASSERT_TRUE(driver.WaitForState(State::gameInProgress));
  EXPECT_EQ(Game::current(), game);
  EXPECT_EQ(driver.TextOf("ScoreText"), "0");
  EXPECT_EQ(driver.TextOf("HiScoreText"), std::to_string(record));
}

struct TimedCase {
  const char* type;
  const char* partsShown;
  const char* bestTimeLabel;
  float playBefore;  // seconds before clearing, so that the time counts as a result
};

class TimedRoadTest : public ::testing::TestWithParam<TimedCase> {};

// A timed or speed game won within its limit shows its time, and its best time is stored, shown
// in the next game and after a restart of the app.
TEST_P(TimedRoadTest, AWonTimedGameShowsItsTimeAndKeepsItsBestTime) {
  AppRuns runs;
  engine::HeadlessWorld& first = runs.Start();
  ScreenDriver menus(first);
  HeadlessPlayer hands(first);
  ASSERT_TRUE(menus.StartThroughMenus({GetParam().type}));
  EXPECT_TRUE(menus.Shows(GetParam().partsShown));
  auto* game = dynamic_cast<TimedGame*>(Game::current());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(menus.TextOf(GetParam().bestTimeLabel),
            game->showMilliseconds() ? (game->showMinutes() ? "--:--:---" : "--:---")
                                     : (game->showMinutes() ? "--:--" : "--"));
  first.RunFor(GetParam().playBefore);
  hands.ClearBlock();
  ASSERT_TRUE(menus.WaitForState(State::timedGameWon));
  const std::int64_t elapsed =
      static_cast<std::int64_t>((game->gameTime() - game->startTime()) * 1000.0f);
  EXPECT_EQ(menus.TextOf("TimedWonTime"), Formatted(elapsed, *game->gameType()));
  ASSERT_TRUE(menus.Tap("TimedWonContinue"));
  ASSERT_TRUE(menus.WaitForState(State::hiScore));
  EXPECT_EQ(menus.TextOf("HiScoreTitle"), "New best time!");
  EXPECT_EQ(game->bestTime(), elapsed);
  EXPECT_EQ(engine::PreferenceStore::GetString(game->gameType()->leaderboardID(), "0"),
            std::to_string(elapsed));
  ASSERT_TRUE(menus.Tap("HiScoreGameWindow"));
  ASSERT_TRUE(menus.WaitForState(State::gameOverChoices, 10));
  ASSERT_TRUE(menus.Tap("GameOverMainMenu"));
  ASSERT_TRUE(menus.WaitForState(State::mainMenu));

  const std::string best = Formatted(elapsed, *game->gameType());
  ASSERT_TRUE(menus.StartThroughMenus({GetParam().type}));
  EXPECT_EQ(menus.TextOf(GetParam().bestTimeLabel), best);

  engine::HeadlessWorld& second = runs.Start();
  ScreenDriver later(second);
  ASSERT_TRUE(later.StartThroughMenus({GetParam().type}));
  EXPECT_EQ(later.TextOf(GetParam().bestTimeLabel), best);
}

// A new best time is kept from the moment the win is decided: a run that ends while the won
// window is still up (the window closed, the machine off) shows it in the next run.
TEST_P(TimedRoadTest, ABestTimeIsKeptWhenTheRunEndsOnTheWonWindow) {
  AppRuns runs;
  engine::HeadlessWorld& first = runs.Start();
  ScreenDriver menus(first);
  HeadlessPlayer hands(first);
  ASSERT_TRUE(menus.StartThroughMenus({GetParam().type}));
  auto* game = dynamic_cast<TimedGame*>(Game::current());
  ASSERT_NE(game, nullptr);
  first.RunFor(GetParam().playBefore);
  hands.ClearBlock();
  ASSERT_TRUE(menus.WaitForState(State::timedGameWon));
  const std::int64_t elapsed =
      static_cast<std::int64_t>((game->gameTime() - game->startTime()) * 1000.0f);
  const std::string best = Formatted(elapsed, *game->gameType());
  first.RunFor(1);
  ASSERT_EQ(UIManager::GetState(), State::timedGameWon) << "the run ends on the won window";

  engine::HeadlessWorld& second = runs.Start();
  ScreenDriver later(second);
  ASSERT_TRUE(later.StartThroughMenus({GetParam().type}));
  EXPECT_EQ(later.TextOf(GetParam().bestTimeLabel), best);
}

INSTANTIATE_TEST_SUITE_P(Types, TimedRoadTest,
                         ::testing::Values(TimedCase{"LimitedTimeGame", "TimedGameUIParts",
                                                     "TimedBestTimeText", kLegalTimedPlay},
                                           TimedCase{"SpeedCube", "SpeedGameUIParts",
                                                     "SpeedBestTimeText", 3}),
                         [](const auto& c) { return std::string(c.param.type); });

TEST_F(GameRoadTest, ASpeedGameOutOfTimeIsLostAndLeadsToTheChoices) {
  ASSERT_TRUE(driver.StartThroughMenus({"SpeedCube"}));
  auto* game = dynamic_cast<TimedGame*>(Game::current());
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(driver.WaitForState(State::gameLost, static_cast<float>(game->timeLimit()) / 1000));
  EXPECT_TRUE(driver.Shows("GameLostWindow"));
  // A speed game's clock does not change after a loss.
  EXPECT_EQ(driver.TextOf("GameLostText"), GameLostWindow::kFixedLimitText);
  // At the limit the clock stops there, and what is left reads one second.
  EXPECT_EQ(driver.TextOf("ElapsedTimeText"), Formatted(game->timeLimit(), *game->gameType()));
  ASSERT_TRUE(driver.Tap("GameLostContinue"));
  ASSERT_TRUE(driver.WaitForState(State::gameOverChoices));
  EXPECT_FALSE(Game::LastGameWon());
}

// The record a won points game sets is there in the next game and after a restart of the app.
TEST(PointsRecordTest, TheHighScoreAWinStoresIsShownInTheNextGameAndTheNextRun) {
  AppRuns runs;
  engine::HeadlessWorld& first = runs.Start();
  ScreenDriver menus(first);
  HeadlessPlayer hands(first);
  ASSERT_TRUE(menus.StartThroughMenus({"StandardGame"}));
  EXPECT_EQ(menus.TextOf("HiScoreText"), "0");
  hands.ClearBlock();
  ASSERT_TRUE(menus.WaitForState(State::pointsGameWon));
  const std::int64_t record = dynamic_cast<PointsGame*>(Game::current())->totalScore();
  first.RunFor(3);
  ContinueToChoices(menus, "PointsWonContinue");
  ASSERT_TRUE(menus.Tap("GameOverMainMenu"));
  ASSERT_TRUE(menus.WaitForState(State::mainMenu));
  EXPECT_EQ(Game::current(), nullptr);

  ASSERT_TRUE(menus.StartThroughMenus({"StandardGame"}));
  EXPECT_EQ(menus.TextOf("HiScoreText"), std::to_string(record));
  // Another variant of the type keeps a record of its own.
  ASSERT_TRUE(menus.Tap("GameQuit"));
  ASSERT_TRUE(menus.Tap("MessageDialogYes"));
  ASSERT_TRUE(menus.StartThroughMenus({"StandardGame", false, true}));
  EXPECT_EQ(menus.TextOf("HiScoreText"), "0");

  engine::HeadlessWorld& second = runs.Start();
  ScreenDriver later(second);
  ASSERT_TRUE(later.StartThroughMenus({"StandardGame"}));
  EXPECT_EQ(later.TextOf("HiScoreText"), std::to_string(record));
}

TEST_F(GameRoadTest, ChooseAnotherGameLeavesTheGameForTheListAndStartsTheOtherType) {
  ASSERT_TRUE(driver.StartThroughMenus({"SpeedCube"}));
  player.ClearBlock();
  ASSERT_TRUE(driver.WaitForState(State::timedGameWon));
  ContinueToChoices(driver, "TimedWonContinue");
  ASSERT_TRUE(driver.Tap("ChooseAnotherGame"));
  ASSERT_TRUE(driver.WaitForState(State::mainMenu));
  EXPECT_EQ(Game::current(), nullptr);
  EXPECT_TRUE(driver.Shows("ChooseGameWindow"));
  ASSERT_TRUE(driver.Tap("ChooseGame_GiantGame"));
  // From the main menu the options are asked again.
  ASSERT_TRUE(driver.Shows("GameOptionsWindow"));
  ASSERT_TRUE(driver.Tap("OptionsStart"));
  ASSERT_TRUE(driver.WaitForState(State::instructions));
  EXPECT_EQ(driver.TextOf("InstructionsGameName"), "Giant Game");
}

TEST_F(GameRoadTest, TheMainMenuLeavesOnlyThroughTheExitQuestion) {
  ASSERT_TRUE(driver.Tap("MainMenuExit"));
  EXPECT_TRUE(driver.Shows("ExitGameWindow"));
  ASSERT_TRUE(driver.Tap("ExitGameNo"));
  EXPECT_FALSE(engine::Application::QuitRequested());
  EXPECT_FALSE(driver.Shows("ExitGameWindow"));
  ASSERT_TRUE(driver.Tap("MainMenuExit"));
  ASSERT_TRUE(driver.Tap("ExitGameYes"));
  EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST(DeveloperAidsTest, TheBankButtonShowsOnlyInDeveloperRuns) {
  {
    GameTestWorld test;
    test.world().Step();
    EXPECT_EQ(test.world().Find("MainMenuTestButton"), nullptr);
  }
  GameTestWorld::Options options;
  options.developerAids = true;
  GameTestWorld test(options);
  engine::HeadlessWorld& world = test.world();
  world.Step();
  ScreenDriver driver(world);
  const int coins = Bank::coinsAmount();
  const int fragments = Bank::fragmentsAmount();
  ASSERT_TRUE(driver.Tap("MainMenuTestButton"));
  EXPECT_EQ(Bank::coinsAmount(), coins + MainMenuUI::kTestCoins);
  EXPECT_EQ(Bank::fragmentsAmount(), fragments + MainMenuUI::kTestFragments);
}

}  // namespace
