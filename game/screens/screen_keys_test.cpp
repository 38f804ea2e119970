// The keys a player presses on the screens, through the route the window's keys take: the back
// key on every screen in every state it shows in, Return and Space on the focused or default
// button, Tab round a window's buttons; and a window over play holding the block and its clock.

#include "game/screens/screen_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/input/pointer_input.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/economy/bank.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/rules/match_it.h"
#include "game/rules/points_game.h"
#include "game/rules/timed_game.h"
#include "game/screens/chest/treasure_chest_game_window.h"
#include "game/screens/end_of_game/points_game_won_window.h"
#include "game/screens/play/block_rotation.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_test_world.h"
#include "game/testing/headless_player.h"
#include "game/testing/screen_driver.h"

namespace {

using State = UIManager::State;

// The way to each screen, in steps a player takes; public for the table of cases below.
class ScreenKeysTest : public ::testing::Test {
 public:
  ScreenKeysTest() { world.Step(); }

  void Start(const char* type) { ASSERT_TRUE(driver.StartThroughMenus({type})); }

  // A first play, left on the instructions it opens with.
  void FirstPlayInstructions() {
    ASSERT_TRUE(driver.Tap("MainMenuPlay"));
    ASSERT_TRUE(driver.Tap("ChooseGame_StandardGame"));
    ASSERT_TRUE(driver.Tap("OptionsStart"));
    ASSERT_TRUE(driver.WaitForState(State::instructions));
  }

  // A standard game cleared; the won window shows, its count still running.
  void WinPointsGame() {
    Start("StandardGame");
    ASSERT_GT(player.ClearBlock(), 0);
    ASSERT_TRUE(driver.WaitForState(State::pointsGameWon));
  }
  void WinPointsGameAndPost() {
    WinPointsGame();
    for (int frame = 0; frame < 600 && !ContinueOpen(); ++frame) world.Step();
    ASSERT_TRUE(ContinueOpen());
  }
  static bool ContinueOpen() {
    const engine::Button* button = PointsGameWonWindow::Instance()->continueButton.Get();
    return button && button->IsInteractable();
  }
  // A speed game won after some seconds: a time that counts, and a first one is a record.
  void WinSpeedGame() {
    Start("SpeedCube");
    world.RunFor(4);
    ASSERT_GT(player.ClearBlock(), 0);
    ASSERT_TRUE(driver.WaitForState(State::timedGameWon));
    world.RunFor(0.5f);
  }
  void RecordWindow() {
    WinPointsGameAndPost();
    ASSERT_TRUE(driver.Tap("PointsWonContinue"));
    ASSERT_TRUE(driver.WaitForState(State::hiScore));
  }
  void BestTimeWindow() {
    WinSpeedGame();
    ASSERT_TRUE(driver.Tap("TimedWonContinue"));
    ASSERT_TRUE(driver.WaitForState(State::hiScore));
  }
  void Chest() {
    RecordWindow();
    TreasureChestGameWindow::Instance()->forceShow = true;
    ASSERT_TRUE(driver.Tap("HiScoreGameWindow"));
    ASSERT_TRUE(driver.WaitForState(State::treasureChest));
    world.RunFor(1);
  }
  void GameOverChoices() {
    Chest();
    ASSERT_TRUE(driver.WaitForState(State::gameOverChoices, 12));
  }
  void TimesUp() {
    Start("SpeedCube");
    ASSERT_TRUE(driver.WaitForState(State::gameLost, 95));
  }
  void Paused() {
    Start("StandardGame");
    ASSERT_TRUE(driver.Tap("GamePause"));
    ASSERT_TRUE(driver.WaitForState(State::gamePaused));
  }
  void Compendium() {
    ASSERT_TRUE(driver.Tap("MainMenuCompendium"));
    ASSERT_TRUE(driver.WaitForState(State::compendium));
    world.RunFor(0.5f);
  }
  void DesignWindow() {
    Compendium();
    ASSERT_TRUE(driver.Tap("CompendiumSlot0"));
    world.RunFor(0.5f);
  }
  void FundsShort() {
    Bank::SetCoinsAmount(0);
    DesignWindow();
    ASSERT_TRUE(driver.Tap("CollectableBuy"));
    world.RunFor(0.5f);
    ASSERT_TRUE(driver.Shows("InsufficientFundsWindow"));
  }
  void Tap(const char* name) {
    ASSERT_TRUE(driver.Tap(name));
    world.RunFor(0.5f);
  }

  GameTestWorld test;
  engine::HeadlessWorld& world = test.world();
  ScreenDriver driver{world};
  HeadlessPlayer player{world};
};

struct BackCase {
  const char* name;
  std::function<void(ScreenKeysTest&)> reach;
  // What the shown screen is before the key.
  const char* before;
  State after;
  // Shown after the key (nullptr: nothing to check), and gone after it.
  const char* shownAfter;
  const char* goneAfter;
  bool gameGoesOn = false;
};

void PrintTo(const BackCase& c, std::ostream* out) {
  *out << c.name;
}

class BackOnEveryScreen : public ScreenKeysTest, public ::testing::WithParamInterface<BackCase> {};

// The back key gives each screen its own answer: a window's close, "no" or continue, leading on
// to the state its control leads to, never a hidden window and a dead board.
TEST_P(BackOnEveryScreen, AnswersAsTheScreensOwnControl) {
  const BackCase& c = GetParam();
  c.reach(*this);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(driver.Shows(c.before)) << c.before;
  ScreenKeys::Back();
  world.RunFor(0.5f);
  EXPECT_EQ(UIManager::GetState(), c.after);
  if (c.shownAfter) {
    EXPECT_TRUE(driver.Shows(c.shownAfter)) << c.shownAfter;
  }
  if (c.goneAfter) {
    EXPECT_FALSE(driver.Shows(c.goneAfter)) << c.goneAfter;
  }
  if (c.gameGoesOn) {
    EXPECT_NE(Game::current(), nullptr);
  }
  EXPECT_FALSE(engine::Application::QuitRequested());
}

const BackCase kBackCases[] = {
    {"InstructionsOnAFirstPlay", [](ScreenKeysTest& t) { t.FirstPlayInstructions(); },
     "InstructionsWindow", State::gameInProgress, "GameMenuUI", "InstructionsWindow", true},
    {"InstructionsFromPlay",
     [](ScreenKeysTest& t) {
       t.Start("StandardGame");
       t.Tap("GameInstructions");
     },
     "InstructionsWindow", State::gameInProgress, "GameMenuUI", "InstructionsWindow", true},
    {"TimesUp", [](ScreenKeysTest& t) { t.TimesUp(); }, "GameLostWindow", State::gameOverChoices,
     "GameOverChoicesWindow", "GameLostWindow"},
    {"PointsWon", [](ScreenKeysTest& t) { t.WinPointsGameAndPost(); }, "PointsGameWonWindow",
     State::hiScore, "HiScoreGameWindow", "PointsGameWonWindow"},
    {"TimedWon", [](ScreenKeysTest& t) { t.WinSpeedGame(); }, "TimedGameWonWindow", State::hiScore,
     "HiScoreGameWindow", "TimedGameWonWindow"},
    {"HiScore", [](ScreenKeysTest& t) { t.RecordWindow(); }, "HiScoreGameWindow",
     State::treasureChest, nullptr, "HiScoreGameWindow"},
    {"BestTime", [](ScreenKeysTest& t) { t.BestTimeWindow(); }, "HiScoreGameWindow",
     State::treasureChest, nullptr, "HiScoreGameWindow"},
    // The chest's show goes on and leads on by itself (below).
    {"TreasureChest", [](ScreenKeysTest& t) { t.Chest(); }, "TreasureChestGameWindow",
     State::treasureChest, "TreasureChestGameWindow", nullptr},
    {"GameOverChoices", [](ScreenKeysTest& t) { t.GameOverChoices(); }, "GameOverChoicesWindow",
     State::mainMenu, "MainMenuUI", "GameOverChoicesWindow"},
    {"Play", [](ScreenKeysTest& t) { t.Start("StandardGame"); }, "GameMenuUI", State::gamePaused,
     "GamePausedUIWindow", nullptr, true},
    {"Pause", [](ScreenKeysTest& t) { t.Paused(); }, "GamePausedUIWindow", State::gameInProgress,
     "GameMenuUI", "GamePausedUIWindow", true},
    {"SettingsFromTheMenu", [](ScreenKeysTest& t) { t.Tap("MainMenuSettings"); }, "SettingsUI",
     State::mainMenu, "MainMenuUI", "SettingsUI"},
    {"SettingsInPlay",
     [](ScreenKeysTest& t) {
       t.Start("StandardGame");
       t.Tap("GameSettings");
     },
     "SettingsUI", State::gameInProgress, "GameMenuUI", "SettingsUI", true},
    {"SettingsOverThePause",
     [](ScreenKeysTest& t) {
       t.Paused();
       t.Tap("PausedSettings");
     },
     "SettingsUI", State::gamePaused, "GamePausedUIWindow", "SettingsUI", true},
    {"Options",
     [](ScreenKeysTest& t) {
       t.Tap("MainMenuPlay");
       t.Tap("ChooseGame_StandardGame");
     },
     "GameOptionsWindow", State::mainMenu, "MainMenuUI", "GameOptionsWindow"},
    {"ChooseGame", [](ScreenKeysTest& t) { t.Tap("MainMenuPlay"); }, "ChooseGameWindow",
     State::mainMenu, "MainMenuUI", "ChooseGameWindow"},
    {"AbandonQuestion",
     [](ScreenKeysTest& t) {
       t.Start("StandardGame");
       t.Tap("GameQuit");
     },
     "MessageDialogWindow", State::gameInProgress, "GameMenuUI", "MessageDialogWindow", true},
    {"RestartQuestion",
     [](ScreenKeysTest& t) {
       t.Start("StandardGame");
       t.Tap("GameRestart");
     },
     "MessageDialogWindow", State::gameInProgress, "GameMenuUI", "MessageDialogWindow", true},
    {"ExitQuestion", [](ScreenKeysTest& t) { t.Tap("MainMenuExit"); }, "ExitGameWindow",
     State::mainMenu, "MainMenuUI", "ExitGameWindow"},
    {"MainMenu", [](ScreenKeysTest&) {}, "MainMenuUI", State::mainMenu, "ExitGameWindow", nullptr},
    {"Compendium", [](ScreenKeysTest& t) { t.Compendium(); }, "CompendiumUI", State::mainMenu,
     "MainMenuUI", "CompendiumUI"},
    {"DesignWindow", [](ScreenKeysTest& t) { t.DesignWindow(); }, "CollectableInfoUIWindow",
     State::compendium, "CompendiumUI", "CollectableInfoUIWindow"},
    {"InsufficientFunds", [](ScreenKeysTest& t) { t.FundsShort(); }, "InsufficientFundsWindow",
     State::compendium, "CollectableInfoUIWindow", "InsufficientFundsWindow"},
};

INSTANTIATE_TEST_SUITE_P(Screens, BackOnEveryScreen, ::testing::ValuesIn(kBackCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(ScreenKeysTest, BackOnTheChestWaitsForItsShowWhichLeadsOnWithItsReward) {
  Chest();
  const int fragments = Bank::fragmentsAmount();
  ScreenKeys::Back();
  ASSERT_TRUE(driver.WaitForState(State::gameOverChoices, 12));
  EXPECT_GT(Bank::fragmentsAmount(), fragments);
}

// As for the continue control, the bonus's count and the score's post come first: a key pressed
// meanwhile neither cuts the count short (which would lose the record) nor leaves the window.
TEST_F(ScreenKeysTest, BackOnAPointsWinWaitsForTheCountAndThePost) {
  Start("StandardGame");
  auto* game = dynamic_cast<PointsGame*>(Game::current());
  ASSERT_NE(game, nullptr);
  game->UpdateScore(1000, Game::ScoreUpdateType::always);
  game->SetCollectionBonus(300);
  game->SetTotalScore(1300);
  game->SetScoreResultValue(game->SetScore(game->totalScore()));
  UIManager::SetState(State::pointsGameWon);
  world.Step();
  ScreenKeys::Back();
  world.Step();
  EXPECT_EQ(UIManager::GetState(), State::pointsGameWon);
  EXPECT_TRUE(driver.Shows("PointsGameWonWindow"));
  world.RunFor(1.1f);
  ASSERT_TRUE(ContinueOpen());
  ScreenKeys::Back();
  world.Step();
  EXPECT_EQ(UIManager::GetState(), State::hiScore);
  EXPECT_EQ(engine::PreferenceStore::GetString(game->gameType()->leaderboardID(), "0"), "1300");
}

// Back on a new best time's window goes on as its continue does, which stores the time.
TEST_F(ScreenKeysTest, BackOnATimedWinGoesOnAndStoresTheBestTime) {
  WinSpeedGame();
  auto* game = dynamic_cast<TimedGame*>(Game::current());
  ASSERT_NE(game, nullptr);
  const auto elapsed = static_cast<std::int64_t>((game->gameTime() - game->startTime()) * 1000.0f);
  ScreenKeys::Back();
  world.Step();
  EXPECT_EQ(engine::PreferenceStore::GetString(game->gameType()->leaderboardID(), "0"),
            std::to_string(elapsed));
}

// The record window's timer does not close it a second time after the key did.
TEST_F(ScreenKeysTest, BackOnTheRecordWindowClosesItOnce) {
  RecordWindow();
  std::vector<State> shown;
  const engine::Subscription changes =
      UIManager::StateChanged().Add([&](State s) { shown.push_back(s); });
  ScreenKeys::Back();
  world.RunFor(6);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), State::treasureChest), 1);
}

// Two presses in one frame: the second waits for the screen the first one leads to.
TEST_F(ScreenKeysTest, BackWaitsWhileTheNextScreenIsOnItsWay) {
  Start("StandardGame");
  ScreenKeys::Back();
  ScreenKeys::Back();
  world.RunFor(0.5f);
  EXPECT_EQ(UIManager::GetState(), State::gamePaused);
}

}  // namespace

namespace {

// A window over play holds the block: a drag on its backdrop turns nothing, a tap there
// chooses no cube, and the game's clock holds while it covers the block.
struct CoverCase {
  const char* name;
  const char* opener;  // the in-game control that opens the window
  const char* window;
};

void PrintTo(const CoverCase& c, std::ostream* out) {
  *out << c.name;
}

class WindowOverPlay : public ScreenKeysTest, public ::testing::WithParamInterface<CoverCase> {
 public:
  BlockRotation* Rotation() const {
    return Game::current()->gameBlock()->sceneObject().GetComponent<BlockRotation>();
  }
};

TEST_P(WindowOverPlay, HoldsTheBlocksDragAndTaps) {
  Start("StandardGame");
  Tap(GetParam().opener);
  ASSERT_TRUE(driver.Shows(GetParam().window));
  BlockRotation* rotation = Rotation();
  ASSERT_NE(rotation, nullptr);
  const glm::quat yaw = rotation->yaw->localRotation();
  const glm::quat pitch = rotation->pitch->localRotation();
  world.Drag({200, 200}, {420, 260}, 10);
  EXPECT_EQ(rotation->yaw->localRotation(), yaw);
  EXPECT_EQ(rotation->pitch->localRotation(), pitch);

  // A tap on a cube seen through the backdrop, away from the window's own controls.
  bool tapped = false;
  for (Cube* cube : player.VisibleCubes()) {
    const auto point = engine::HeadlessWorld::TapPointOf(cube->sceneObject());
    const engine::SceneObject* under = point ? engine::PointerInput::ObjectUnder(*point) : nullptr;
    if (!under || under->GetComponentInParent<engine::Button>()) continue;
    world.Click(*point);
    tapped = true;
    break;
  }
  EXPECT_TRUE(tapped);
  EXPECT_EQ(Game::current()->selectedCube(), nullptr);
  EXPECT_TRUE(driver.Shows(GetParam().window));

  // Once the window is answered, the same drag turns the block again.
  ScreenKeys::Back();
  world.RunFor(0.5f);
  world.Drag({200, 200}, {420, 260}, 10);
  EXPECT_NE(rotation->yaw->localRotation(), yaw);
}

TEST_P(WindowOverPlay, HoldsATimedGamesClock) {
  Start("SpeedCube");
  auto* game = dynamic_cast<TimedGame*>(Game::current());
  ASSERT_NE(game, nullptr);
  world.Step();
  const std::int64_t before = game->elapsedTime();
  Tap(GetParam().opener);
  world.RunFor(10);
  ScreenKeys::Back();
  world.Step();
  // The half second of each tap's wait is play; the ten seconds under the window are not.
  EXPECT_LT(game->elapsedTime() - before, 1500);
}

// Match It's bar, which the pause holds, holds under the window too.
TEST_P(WindowOverPlay, HoldsMatchItsBar) {
  Start("MatchIt");
  auto* game = dynamic_cast<MatchIt*>(Game::current());
  ASSERT_NE(game, nullptr);
  Tap(GetParam().opener);
  const float fill = game->timerFillAmount;
  world.RunFor(3);
  EXPECT_EQ(game->timerFillAmount, fill);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowOverPlay,
                         ::testing::Values(CoverCase{"Settings", "GameSettings", "SettingsUI"},
                                           CoverCase{"AbandonQuestion", "GameQuit",
                                                     "MessageDialogWindow"}),
                         [](const auto& c) { return std::string(c.param.name); });

// Return, keypad Enter and Space press the focused button, or the default one; Tab rings the
// buttons of the window on top one after the other and round again.
TEST_F(ScreenKeysTest, TabRingsTheQuestionsAnswersInTurnAndConfirmPressesTheFocusedOne) {
  Start("StandardGame");
  Tap("GameQuit");
  ASSERT_TRUE(driver.Shows("MessageDialogWindow"));
  const engine::SceneObject* yes = world.Find("MessageDialogYes");
  const engine::SceneObject* no = world.Find("MessageDialogNo");
  ScreenKeys::MoveFocus(1);
  EXPECT_EQ(&ScreenKeys::Focused()->sceneObject(), yes);
  ASSERT_NE(yes->FindChild("FocusRing"), nullptr);
  EXPECT_TRUE(yes->FindChild("FocusRing")->activeInHierarchy());
  ScreenKeys::MoveFocus(1);
  EXPECT_EQ(&ScreenKeys::Focused()->sceneObject(), no);
  EXPECT_FALSE(yes->FindChild("FocusRing")->activeInHierarchy());
  ASSERT_NE(no->FindChild("FocusRing"), nullptr);
  EXPECT_TRUE(no->FindChild("FocusRing")->activeInHierarchy());
  ScreenKeys::MoveFocus(1);  // round again
  EXPECT_EQ(&ScreenKeys::Focused()->sceneObject(), yes);
  ScreenKeys::MoveFocus(-1);
  EXPECT_EQ(&ScreenKeys::Focused()->sceneObject(), no);

  ScreenKeys::Confirm();
  world.RunFor(0.5f);
  EXPECT_FALSE(driver.Shows("MessageDialogWindow"));
  EXPECT_EQ(UIManager::GetState(), State::gameInProgress);
  EXPECT_NE(Game::current(), nullptr);
  // The ring went with its window, and does not come back with it.
  EXPECT_EQ(ScreenKeys::Focused(), nullptr);
  Tap("GameQuit");
  EXPECT_FALSE(no->FindChild("FocusRing")->activeInHierarchy());
}

struct ConfirmCase {
  const char* name;
  std::function<void(ScreenKeysTest&)> reach;
  State after;
  const char* goneAfter;
};

void PrintTo(const ConfirmCase& c, std::ostream* out) {
  *out << c.name;
}

class ConfirmWithoutFocus : public ScreenKeysTest,
                            public ::testing::WithParamInterface<ConfirmCase> {};

// With no button focused, the confirm keys press the window's main answer.
TEST_P(ConfirmWithoutFocus, PressesTheWindowsDefaultButton) {
  GetParam().reach(*this);
  if (HasFatalFailure()) return;
  ScreenKeys::Confirm();
  world.RunFor(0.5f);
  EXPECT_EQ(UIManager::GetState(), GetParam().after);
  EXPECT_FALSE(driver.Shows(GetParam().goneAfter));
}

const ConfirmCase kConfirmCases[] = {
    ConfirmCase{"AbandonQuestion",
                [](ScreenKeysTest& t) {
                  t.Start("StandardGame");
                  t.Tap("GameQuit");
                },
                State::mainMenu, "MessageDialogWindow"},
    ConfirmCase{"Options",
                [](ScreenKeysTest& t) {
                  t.Tap("MainMenuPlay");
                  t.Tap("ChooseGame_StandardGame");
                },
                State::instructions, "GameOptionsWindow"},
    ConfirmCase{"FirstPlayInstructions", [](ScreenKeysTest& t) { t.FirstPlayInstructions(); },
                State::gameInProgress, "InstructionsWindow"},
    ConfirmCase{"SettingsInPlay",
                [](ScreenKeysTest& t) {
                  t.Start("StandardGame");
                  t.Tap("GameSettings");
                },
                State::gameInProgress, "SettingsUI"},
    ConfirmCase{"TimesUp", [](ScreenKeysTest& t) { t.TimesUp(); }, State::gameOverChoices,
                "GameLostWindow"},
};

INSTANTIATE_TEST_SUITE_P(Windows, ConfirmWithoutFocus, ::testing::ValuesIn(kConfirmCases),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
