// The controls of play and what the in-game screen shows: the pause button's looks, the restart
// and quit questions, the options window's reset, instructions and settings over the game, the
// clock's formats, the combo texts, the background and the fit to the window's shape.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/audio/audio_log.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/block/game_block.h"
#include "game/rules/game.h"
#include "game/rules/game_classes.h"
#include "game/rules/game_type.h"
#include "game/rules/points_game.h"
#include "game/rules/timed_game.h"
#include "game/screens/background.h"
#include "game/screens/interface_style.h"
#include "game/screens/menu/game_options_window.h"
#include "game/screens/menu/main_menu_ui.h"
#include "game/screens/play/combo_text.h"
#include "game/screens/play/combo_text_manager.h"
#include "game/screens/play/game_menu_ui.h"
#include "game/screens/play/pause_game_button.h"
#include "game/screens/time_display.h"
#include "game/screens/ui_manager.h"
#include "game/settings/sound_manager.h"
#include "game/testing/game_test_world.h"
#include "game/testing/headless_player.h"
#include "game/testing/screen_driver.h"

namespace {

using State = UIManager::State;

// Gives each test a fresh headless game that has already taken one step, with a driver that works
// the screens by object name and a player that taps cube pairs.
class InGameControlsTest : public ::testing::Test {
 protected:
  InGameControlsTest() { world.Step(); }

  std::string SpriteOf(const char* name) const {
    const engine::SceneObject* object = world.Find(name);
    const auto* image = object ? object->GetComponentInChildren<engine::Image>(true) : nullptr;
    return image ? image->sprite().name : "<none>";
  }
  // The icon of an icon button.
  std::string IconOf(const char* button) const {
    const engine::SceneObject* object = world.Find(button);
    const engine::SceneObject* icon = object ? object->FindChild("Icon") : nullptr;
    const auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
    return image ? image->sprite().name : "<none>";
  }
  // The named object must exist and carry a Toggle, as nothing stands in for a missing one here.
  bool ToggleOn(const char* name) const {
    const auto* toggle = world.Find(name)->GetComponent<engine::Toggle>();
    return toggle->isOn();
  }
  // Tells whether the in-game screen itself accepts taps, which it does not while a window lies
  // over it.
  static bool GameScreenTakesInput() { return GameMenuUI::Instance()->canvasGroup->interactable(); }

  // The order of these members matters: world refers into test, and driver and player are built
  // from world, so test has to come first and is destroyed last.
  GameTestWorld test;
  engine::HeadlessWorld& world = test.world();
  ScreenDriver driver{world};
  HeadlessPlayer player{world};
};

TEST_F(InGameControlsTest, ThePauseButtonLooksLikeWhatItWillDo) {
  ASSERT_TRUE(driver.StartThroughMenus({"StandardGame"}));
  EXPECT_EQ(IconOf("GamePause"), "IconPause");
  ASSERT_TRUE(driver.Tap("GamePause"));
  ASSERT_TRUE(driver.WaitForState(State::gamePaused));
  EXPECT_TRUE(driver.Shows("GamePausedUIWindow"));
  // The icon shows what the next press does, so a paused game shows play.
  EXPECT_EQ(IconOf("GamePause"), "IconPlay");
  EXPECT_EQ(driver.TextOf("PausedResume"), "Resume");
  // The pause window has taken the input from the game screen beneath it.
  EXPECT_FALSE(GameScreenTakesInput());

  // The pause window's own close leaves the game paused, the pause button still showing play.
  ASSERT_TRUE(driver.Tap("PausedClose"));
  world.Step();
  // Closing the window is not a change of state, yet the game screen gets its input back, which is
  // what lets the pause button be tapped next.
  EXPECT_EQ(UIManager::GetState(), State::gamePaused);
  EXPECT_FALSE(driver.Shows("GamePausedUIWindow"));
  EXPECT_TRUE(GameScreenTakesInput());
  EXPECT_EQ(IconOf("GamePause"), "IconPlay");
  // The state is still gamePaused although no window shows, so this press resumes the game and
  // does not pause it again.
  ASSERT_TRUE(driver.Tap("GamePause"));
  ASSERT_TRUE(driver.WaitForState(State::gameInProgress));
  EXPECT_EQ(IconOf("GamePause"), "IconPause");

  // Resuming from the window hides it with the return of the in-game screen.
  ASSERT_TRUE(driver.Tap("GamePause"));
  ASSERT_TRUE(driver.WaitForState(State::gamePaused));
  ASSERT_TRUE(driver.Tap("PausedResume"));
  ASSERT_TRUE(driver.WaitForState(State::gameInProgress));
  EXPECT_FALSE(driver.Shows("GamePausedUIWindow"));
  EXPECT_TRUE(GameScreenTakesInput());
}

TEST_F(InGameControlsTest, ThePauseButtonOutsidePlayOnlyClicks) {
  // No game has been started, so the handler is called directly and not through a tap on the
  // in-game screen.
  auto* pause = world.Find("GamePause")->GetComponent<PauseGameButton>();
  // Emptying the log first means that the last sound found below can only come from this click.
  engine::AudioLog::Clear();
  pause->OnButtonClicked();
  world.Step();
  EXPECT_EQ(UIManager::GetState(), State::mainMenu);
  ASSERT_NE(engine::AudioLog::Last(), nullptr);
  EXPECT_EQ(engine::AudioLog::Last()->clip, Velmor::Sound::SoundManager::DefaultUIButtonClip());
}

TEST_F(InGameControlsTest, ALabelKeepsItsTextWhenTheStateGivesNone) {
  ASSERT_TRUE(driver.StartThroughMenus({"StandardGame"}));
  auto* resume = world.Find("PausedResume")->GetComponent<PauseGameButton>();
  // With no text for the paused state the label has to keep "Resume" and not turn blank.
  resume->unPauseText.clear();
  ASSERT_TRUE(driver.Tap("GamePause"));
  ASSERT_TRUE(driver.WaitForState(State::gamePaused));
  EXPECT_EQ(driver.TextOf("PausedResume"), "Resume");
}

TEST_F(InGameControlsTest, RestartAsksFirstAndANoLeavesTheGameAsItWas) {
  ASSERT_TRUE(driver.StartThroughMenus({"StandardGame"}));
  auto* game = dynamic_cast<PointsGame*>(Game::current());
  ASSERT_TRUE(player.TapNextPair());
  // Both values are taken after one pair is gone, so the game differs from a fresh one and a
  // restart can be told from no restart.
  const std::int64_t score = game->score();
  const std::size_t cubes = game->gameBlock()->cubes.size();
  // Without a score above zero the check for 0 after the restart would prove nothing.
  ASSERT_GT(score, 0);

  ASSERT_TRUE(driver.Tap("GameRestart"));
  EXPECT_TRUE(driver.Shows("MessageDialogWindow"));
  EXPECT_EQ(driver.TextOf("MessageDialogText"), "Restart game?");
  EXPECT_FALSE(GameScreenTakesInput());
  ASSERT_TRUE(driver.Tap("MessageDialogNo"));
  world.Step();
  // Refusing the question must change neither the score nor the block.
  EXPECT_EQ(game->score(), score);
  EXPECT_EQ(game->gameBlock()->cubes.size(), cubes);
  EXPECT_TRUE(GameScreenTakesInput());

  ASSERT_TRUE(driver.Tap("GameRestart"));
  ASSERT_TRUE(driver.Tap("MessageDialogYes"));
  world.Step();
  // A restart reuses the same Game object, so the pointer taken at the start is still the one to
  // ask.
  EXPECT_EQ(Game::current(), game);
  EXPECT_EQ(game->score(), 0);
  EXPECT_EQ(driver.TextOf("ScoreText"), "0");
  // The matched pair is back: a block of N cubes had N - 2 when counted, and the restart brings it
  // to N again.
  EXPECT_EQ(game->gameBlock()->cubes.size(), cubes + 2);
  EXPECT_EQ(UIManager::GetState(), State::gameInProgress);
}

TEST_F(InGameControlsTest, RestartFromThePauseWindowReturnsToPlay) {
  ASSERT_TRUE(driver.StartThroughMenus({"StandardGame"}));
  ASSERT_TRUE(driver.Tap("GamePause"));
  ASSERT_TRUE(driver.WaitForState(State::gamePaused));
  ASSERT_TRUE(driver.Tap("PausedRestart"));
  EXPECT_EQ(driver.TextOf("MessageDialogText"), "Restart game?");
  ASSERT_TRUE(driver.Tap("MessageDialogYes"));
  // Restarting also leaves the pause, and the return to play hides both the question and the pause
  // window under it.
  ASSERT_TRUE(driver.WaitForState(State::gameInProgress));
  EXPECT_FALSE(driver.Shows("GamePausedUIWindow"));
  EXPECT_FALSE(driver.Shows("MessageDialogWindow"));
}

TEST_F(InGameControlsTest, QuitAsksFirstThenEndsTheGameForTheMenu) {
  ASSERT_TRUE(driver.StartThroughMenus({"StandardGame"}));
  ASSERT_TRUE(driver.Tap("GameQuit"));
  EXPECT_EQ(driver.TextOf("MessageDialogText"), "Abandon current game and return to main menu?");
  ASSERT_TRUE(driver.Tap("MessageDialogNo"));
  world.Step();
  // A refused quit leaves the state and the current game in place, so the second attempt below
  // starts from the same point.
  EXPECT_EQ(UIManager::GetState(), State::gameInProgress);
  ASSERT_NE(Game::current(), nullptr);

  ASSERT_TRUE(driver.Tap("GameQuit"));
  ASSERT_TRUE(driver.Tap("MessageDialogYes"));
  ASSERT_TRUE(driver.WaitForState(State::mainMenu));
  // The game is already gone by the time the menu state is reached.
  EXPECT_EQ(Game::current(), nullptr);
  EXPECT_TRUE(driver.Shows("MainMenuUI"));
  EXPECT_FALSE(driver.Shows("GameMenuUI"));
  // The zoom slider is checked by its own name, since it too must not be left over the menu.
  EXPECT_FALSE(driver.Shows("ZoomSlider"));
}

TEST_F(InGameControlsTest, TheOptionsStartAtCubeAndFreeRotationOnEveryShowing) {
  ASSERT_TRUE(driver.Tap("MainMenuPlay"));
  ASSERT_TRUE(driver.Tap("ChooseGame_StandardGame"));
  ASSERT_TRUE(driver.Tap("OptionsSphere"));
  ASSERT_TRUE(driver.Tap("OptionsFixed"));
  // Cube and sphere exclude each other, so choosing the sphere switches the cube off.
  EXPECT_FALSE(ToggleOn("OptionsCube"));
  EXPECT_TRUE(ToggleOn("OptionsSphere"));
  EXPECT_TRUE(ToggleOn("OptionsFixed"));
  // The pictures must follow the toggles: the chosen shape uses the primary button and the switch
  // its on picture.
  EXPECT_EQ(SpriteOf("OptionsSphere"), "ButtonPrimary");
  EXPECT_EQ(SpriteOf("Switch"), "ToggleOn");

  // A cancel starts nothing and leaves the list as it was.
  ASSERT_TRUE(driver.Tap("OptionsCancel"));
  // Half a second gives a game started by mistake time to appear before the checks that there is
  // none.
  world.RunFor(0.5f);
  EXPECT_EQ(Game::current(), nullptr);
  EXPECT_EQ(UIManager::GetState(), State::mainMenu);
  EXPECT_TRUE(driver.Shows("ChooseGameWindow"));

  ASSERT_TRUE(driver.Tap("ChooseGame_StandardGame"));
  // The sphere and the fixed rotation chosen before the cancel are forgotten, both in the toggles
  // and in their pictures.
  EXPECT_TRUE(ToggleOn("OptionsCube"));
  EXPECT_FALSE(ToggleOn("OptionsSphere"));
  EXPECT_FALSE(ToggleOn("OptionsFixed"));
  EXPECT_EQ(SpriteOf("OptionsSphere"), "ButtonSecondary");
  EXPECT_EQ(SpriteOf("Switch"), "ToggleOff");

  // The choice goes into the game type.
  ASSERT_TRUE(driver.Tap("OptionsSphere"));
  ASSERT_TRUE(driver.Tap("OptionsFixed"));
  ASSERT_TRUE(driver.Tap("OptionsStart"));
  ASSERT_TRUE(driver.WaitForState(State::instructions));
  const GameType* type = Game::current()->gameType();
  EXPECT_TRUE(type->isSphere);
  EXPECT_TRUE(type->isFixed);
  // The leaderboard depends on both choices together, so sphere and fixed lead to the board kept
  // for that pair.
  EXPECT_EQ(type->leaderboardID(), type->fixedSphereLeaderboardID);
}

TEST_F(InGameControlsTest, TheSphereIsOfferedOnlyWhereTheTypeAllowsIt) {
  ASSERT_TRUE(driver.Tap("MainMenuPlay"));
  ASSERT_TRUE(driver.Tap("ChooseGame_SpeedCube"));
  // The tap itself succeeds, but for this type the choice does not move away from the cube.
  ASSERT_TRUE(driver.Tap("OptionsSphere"));
  EXPECT_FALSE(ToggleOn("OptionsSphere"));
  EXPECT_TRUE(ToggleOn("OptionsCube"));
  ASSERT_TRUE(driver.Tap("OptionsCancel"));
  ASSERT_TRUE(driver.Tap("ChooseGame_StandardGame"));
  ASSERT_TRUE(driver.Tap("OptionsSphere"));
  // The limit belongs to the type and not to the window: the same window accepts the sphere once
  // another type is chosen.
  EXPECT_TRUE(ToggleOn("OptionsSphere"));
}

TEST_F(InGameControlsTest, EveryTypeIsListedAndTypesWithoutTheirGameYetWait) {
  ASSERT_TRUE(driver.Tap("MainMenuPlay"));
  for (const GameType* type : GameType::All()) {
    const std::string row = "ChooseGame_" + type->name;
    // Rows are named after their type, so StandardGame is found as ChooseGame_StandardGame.
    ASSERT_TRUE(driver.Shows(row)) << row;
    const engine::SceneObject* object = world.Find(row);
    EXPECT_FALSE(driver.TextOf(row).empty()) << row;
    EXPECT_NE(object->FindChild("Picture"), nullptr);
    EXPECT_NE(object->FindChild("Name"), nullptr);
  }
  // Pins the number of types, so adding or removing one has to be matched here.
  EXPECT_EQ(GameType::All().size(), 7u);
  EXPECT_EQ(
      world.Find("ChooseGame_MatchIt")->FindChild("Name")->GetComponent<engine::Text>()->text(),
      "Match It");
  // A row whose game class is registered asks for the options; one whose class is not built
  // yet is there and starts nothing.
  for (const GameType* type : GameType::All()) {
    // Names the type in any failure inside the loop, which would otherwise not tell the rows
    // apart.
    SCOPED_TRACE(type->name);
    ASSERT_TRUE(driver.Tap("ChooseGame_" + type->name));
    // The expectation comes from the registry of game classes, so a type becomes playable here as
    // soon as its class is registered.
    const bool playable = GameClasses::Has(type->gameClassName);
    EXPECT_EQ(driver.Shows("GameOptionsWindow"), playable);
    if (playable) {
      ASSERT_TRUE(driver.Tap("OptionsCancel"));
    }
    world.RunFor(0.5f);
    // The next row can be tapped only while the list shows, so the list is opened again if it has
    // closed.
    if (!driver.Shows("ChooseGameWindow")) {
      ASSERT_TRUE(driver.Tap("MainMenuPlay"));
    }
  }
  // Makes sure that the loop met at least one playable type and did not pass with every row doing
  // nothing.
  EXPECT_TRUE(GameClasses::Has("MatchIt"));
}

TEST_F(InGameControlsTest, InstructionsAndSettingsOpenOverTheGame) {
  ASSERT_TRUE(driver.StartThroughMenus({"LimitedTimeGame"}));
  ASSERT_TRUE(driver.Tap("GameInstructions"));
  ASSERT_TRUE(driver.WaitForState(State::instructions));
  EXPECT_EQ(driver.TextOf("InstructionsGameName"), "Limited Time Game");
  // The text is compared with the running game's own type, so instructions of another type would
  // fail.
  EXPECT_EQ(driver.TextOf("InstructionsText"), Game::current()->gameType()->instructions);
  ASSERT_TRUE(driver.Tap("InstructionsClose"));
  ASSERT_TRUE(driver.WaitForState(State::gameInProgress));

  ASSERT_TRUE(driver.Tap("GameSettings"));
  EXPECT_TRUE(driver.Shows("SettingsUI"));
  // Settings are a window over the game and leave the state alone, whereas the instructions above
  // are a state of their own.
  EXPECT_EQ(UIManager::GetState(), State::gameInProgress);
  ASSERT_TRUE(driver.Tap("SettingsClose"));
  EXPECT_FALSE(driver.Shows("SettingsUI"));
  EXPECT_TRUE(GameScreenTakesInput());

  ASSERT_TRUE(driver.Tap("GamePause"));
  ASSERT_TRUE(driver.WaitForState(State::gamePaused));
  ASSERT_TRUE(driver.Tap("PausedSettings"));
  EXPECT_TRUE(driver.Shows("SettingsUI"));
  ASSERT_TRUE(driver.Tap("SettingsClose"));
  // Closing the settings uncovers the pause window, which stayed open underneath.
  EXPECT_TRUE(driver.Shows("GamePausedUIWindow"));
  ASSERT_TRUE(driver.Tap("PausedResume"));
  ASSERT_TRUE(driver.WaitForState(State::gameInProgress));
}

// With a limit of a minute the clock left reads 01:01 as the game starts and 00:01 when the
// limit is reached; it stands still while paused.
TEST_F(InGameControlsTest, TheTimeLeftShowsOneSecondMoreThanIsLeft) {
  // The limit is set on the type before the game is made, so that the game starts with it; 60000
  // milliseconds are one minute.
  GameType* type = GameType::Find("LimitedTimeGame");
  type->SetTimeLimitValue(60000);
  ASSERT_TRUE(driver.Tap("MainMenuPlay"));
  ASSERT_TRUE(driver.Tap("ChooseGame_LimitedTimeGame"));
  ASSERT_TRUE(driver.Tap("OptionsStart"));
  // Stops at the first frame that has a game, to read the label before play begins, and gives up
  // after 60 frames.
  for (int frame = 0; frame < 60 && !Game::current(); ++frame) world.Step();
  ASSERT_NE(Game::current(), nullptr);
  // Nothing has elapsed, so the label gets 60000 + 1000 - 0 = 61000 milliseconds, which reads
  // 01:01.
  EXPECT_EQ(driver.TextOf("RemainingTimeText"), "01:01");
  ASSERT_TRUE(driver.WaitForState(State::instructions));
  ASSERT_TRUE(driver.Tap("InstructionsClose"));
  ASSERT_TRUE(driver.WaitForState(State::gameInProgress));
  // Some of the minute has to pass first, so that the pause is tested on a clock that has been
  // running.
  world.RunFor(10);
  ASSERT_TRUE(driver.Tap("GamePause"));
  const std::string paused = driver.TextOf("RemainingTimeText");
  world.RunFor(5);
  EXPECT_EQ(driver.TextOf("RemainingTimeText"), paused);
  ASSERT_TRUE(driver.Tap("PausedResume"));
  ASSERT_TRUE(driver.WaitForState(State::gameLost, 61));
  // The elapsed time is capped at the limit, so the label gets 60000 + 1000 - 60000 = 1000
  // milliseconds, even if the last frame overshot.
  EXPECT_EQ(driver.TextOf("RemainingTimeText"), "00:01");
}

// The restart question is the shipped message dialog, which holds a timed game's clock while
// it asks.
TEST_F(InGameControlsTest, AQuestionHoldsTheClockWhileItIsAsked) {
  ASSERT_TRUE(driver.StartThroughMenus({"SpeedCube"}));
  auto* game = dynamic_cast<TimedGame*>(Game::current());
  world.Step();
  ASSERT_TRUE(driver.Tap("GameRestart"));
  // Taken with the question already up, so time that passes while it is asked would show in the
  // difference below.
  const std::int64_t elapsed = game->elapsedTime();
  const std::string shown = driver.TextOf("ElapsedTimeText");
  world.RunFor(5);
  EXPECT_EQ(driver.TextOf("ElapsedTimeText"), shown);
  ASSERT_TRUE(driver.Tap("MessageDialogNo"));
  world.RunFor(1);
  // Expects the one second played after the answer plus three frames of 1000 / 60 milliseconds,
  // 1050 in all, give or take 60. Had the clock run through the five seconds of the question, the
  // difference would be near 6050.
  EXPECT_NEAR(static_cast<double>(game->elapsedTime() - elapsed), 1000.0 + 3 * 1000.0 / 60, 60);
}

TEST_F(InGameControlsTest, AComboWhileEveryTextStillShowsAddsAnother) {
  ComboTextManager* manager = ComboTextManager::Instance();
  ASSERT_NE(manager, nullptr);
  // The counts below build on a pool that starts with ten texts.
  ASSERT_EQ(manager->poolItems.size(), 10u);
  // Three quick pairs make a combo of three.
  ASSERT_TRUE(driver.StartThroughMenus({"StandardGame"}));
  std::vector<std::string> sounds;
  // The listener writes into sounds by reference; heard is declared after it and so is destroyed
  // before it.
  const engine::Subscription heard = engine::AudioLog::Played().Add(
      [&](const engine::PlayedSound& sound) { sounds.push_back(sound.clipName()); });
  for (int pair = 0; pair < 3; ++pair) ASSERT_TRUE(player.TapNextPair());
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), Velmor::Sound::SoundManager::ComboAchievedSFX),
            sounds.end());
  // The combo of three took the first text of the pool, which is still showing when more are asked
  // for.
  ASSERT_TRUE(manager->poolItems.front()->sceneObject().activeSelf());
  EXPECT_EQ(manager->poolItems.front()->textTMP->text(), "3 x Combo!");
  // Combos 4 to 13 ask for ten more texts while the first still shows. Nine are free, so the tenth
  // request finds none and the pool grows to eleven.
  for (int combo = 4; combo <= 13; ++combo) manager->GetComboText(combo);
  ASSERT_EQ(manager->poolItems.size(), 11u);
  EXPECT_EQ(manager->poolItems.back()->textTMP->text(), "13 x Combo!");
  // Each goes back to the pool at the end of its show, a second and three quarters.
  world.RunFor(1.8f);
  for (const auto& item : manager->poolItems) EXPECT_FALSE(item->sceneObject().activeSelf());
  // With all texts back in the pool a new combo reuses one, so the pool does not grow again.
  manager->GetComboText(5);
  EXPECT_EQ(manager->poolItems.size(), 11u);
}

TEST_F(InGameControlsTest, TheBackgroundIsWarmInTheMenuAndDeepInPlay) {
  const Background* background = Background::Instance();
  ASSERT_NE(background, nullptr);
  // Read before any game starts, so this is the menu's colour; the same object must change its
  // colours once play begins.
  EXPECT_EQ(background->topColour(), InterfaceStyle::kMenuTop);
  ASSERT_TRUE(driver.StartThroughMenus({"StandardGame"}));
  EXPECT_EQ(background->topColour(), InterfaceStyle::kPlayTop);
  EXPECT_EQ(background->colour(), InterfaceStyle::kPlayBottom);
}

TEST_F(InGameControlsTest, TheVersionLabelNamesTheBuild) {
  // The label is compared with what the application reports, so a new build needs no change here.
  EXPECT_EQ(driver.TextOf("VersionText"), "Version " + engine::Application::Version());
}

TEST(ScaleCanvasTest, ResizingTheWindowRefitsEveryScreenAtOnce) {
  GameTestWorld test;
  // Starts from a tall window, so that the wide one set later is a real change of shape.
  test.world().SetScreenSize(1080, 1920);
  test.world().Step();
  const auto* menu = MainMenuUI::Instance()->sceneObject().GetComponent<engine::CanvasScaler>();
  EXPECT_EQ(menu->referenceResolution(), glm::vec2(800, 480));
  // Swapping width and height must give the screen another reference size after a single step.
  test.world().SetScreenSize(1920, 1080);
  test.world().Step();
  EXPECT_EQ(menu->referenceResolution(), glm::vec2(480, 1500));
  EXPECT_FLOAT_EQ(menu->matchWidthOrHeight(), 0.916f);
  // A hidden screen catches up as it shows.
  const auto* options =
      GameOptionsWindow::Instance()->sceneObject().GetComponent<engine::CanvasScaler>();
  // No step follows, so the hidden window has to be refitted within ShowUI itself.
  UIManager::ShowUI(GameOptionsWindow::Instance());
  EXPECT_EQ(options->referenceResolution(), glm::vec2(480, 1500));
}

// One time with the two format flags, whether minutes and whether milliseconds are shown, and the
// text expected for them.
struct TimeCase {
  std::int64_t milliseconds;
  bool minutes;
  bool milli;
  const char* text;
};

TEST(TimeDisplayTest, TimesReadInTheGameTypesFormat) {
  // 83045 milliseconds are 1 minute, 23 seconds and 45 milliseconds; without minutes only 23:045
  // is left and the minute is dropped, not added to the seconds. 3725000 are 62 minutes and 5
  // seconds and read 02:05:000, as minutes start again after an hour. 59999 reads 59, since parts
  // of a second are cut off and not rounded.
  const TimeCase cases[] = {
      {83045, true, true, "01:23:045"}, {83045, false, true, "23:045"},
      {5000, true, false, "00:05"},     {3725000, true, true, "02:05:000"},
      {61000, true, false, "01:01"},    {9, true, true, "00:00:009"},
      {90, false, true, "00:090"},      {59999, false, false, "59"},
  };
  std::string text;
  for (const TimeCase& c : cases) {
    TimeDisplay::SetScoreBuilderContents(text, c.milliseconds, c.minutes, c.milli);
    EXPECT_EQ(text, c.text) << c.milliseconds;
  }
  // The string still holds the last case, so this also shows that the old contents are replaced
  // and the prefix comes first.
  TimeDisplay::SetScoreBuilderContents(text, 5000, true, false, "Time: ");
  EXPECT_EQ(text, "Time: 00:05");
  // The dashes keep the layout of a real time: two for minutes, two for seconds and three for
  // milliseconds, with the parts that are switched off left out.
  TimeDisplay::SetPlaceholder(text, true, true);
  EXPECT_EQ(text, "--:--:---");
  TimeDisplay::SetPlaceholder(text, false, false);
  EXPECT_EQ(text, "--");
}

}  // namespace
