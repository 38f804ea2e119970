#include "app/game_window.h"

#include <gtest/gtest.h>

#include "app/game_media.h"
#include "app/game_start.h"
#include "engine/app/application.h"
#include "engine/backend/sdl/window_runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/block/cubes_collection.h"
#include "game/block/game_block.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/screens/compendium/collectable_info_ui_window.h"
#include "game/screens/compendium/compendium_ui.h"
#include "game/screens/dialogs/exit_game_window.h"
#include "game/screens/dialogs/message_dialog_window.h"
#include "game/screens/interface_style.h"
#include "game/screens/play/game_menu_ui.h"
#include "game/screens/play/zoom_slider.h"
#include "game/screens/rotater.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_test_world.h"

namespace {

using State = UIManager::State;

// The game's scene, headless, with the window's input wired to it as in the app. The window
// itself is never opened: the input events are raised as the translator would raise them.
class GameWindowTest : public ::testing::Test {
 protected:
  GameWindowTest() {
    world.world().Step();
    runtime.SetBeforeTick([] {});
  }
  void Frame() {
    gameWindow.BeforeTick();
    world.world().Step();
    gameWindow.AfterTick();
  }
  void StartStandardGame() { StartGame("StandardGame"); }
  void StartGame(const char* type) {
    std::string error;
    ASSERT_TRUE(GameStart::Start({type}, &error)) << error;
    for (int i = 0; i < 3; ++i) Frame();
    // A first play opens with its instructions, which the player closes.
    ASSERT_EQ(UIManager::GetState(), State::instructions);
    ASSERT_TRUE(world.world().ClickByName("InstructionsClose"));
    for (int i = 0; i < 30 && UIManager::GetState() != State::gameInProgress; ++i) Frame();
  }

  GameTestWorld world;
  engine::sdl::WindowRuntime runtime;
  GameWindow gameWindow{runtime};
};

TEST_F(GameWindowTest, AGameStartsIntoPlayOnceItsFirstInstructionsAreClosed) {
  StartStandardGame();
  EXPECT_EQ(UIManager::GetState(), State::gameInProgress);
  ASSERT_NE(Game::current(), nullptr);
  EXPECT_EQ(Game::current()->gameBlock()->cubes.size(), 216u);
}

// While the player only looks at the block, the window draws nothing, except where the game's
// own view moves on: a clock showing milliseconds and Match It's bar change every frame, a
// clock showing seconds at its next second, Cube Builder at its next batch. Paused, none does.
TEST_F(GameWindowTest, AGameInPlayAsksForFramesOnlyWhenWhatItShowsChanges) {
  constexpr float kNever = engine::sdl::WindowRuntime::kNoChange;
  struct Case {
    const char* type;
    float least, most;  // the seconds until the next change, at rest in play
  };
  const Case cases[] = {
      {"StandardGame", kNever, kNever},  {"GiantGame", kNever, kNever},
      {"PictureSearch", kNever, kNever}, {"SpeedCube", 0.0f, 0.0f},
      {"MatchIt", 0.0f, 0.0f},           {"LimitedTimeGame", 0.001f, 1.0f},
      {"CubeBuilder", 0.0f, 60.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    StartGame(c.type);
    ASSERT_EQ(UIManager::GetState(), State::gameInProgress);
    const float next = GameWindow::SecondsUntilViewChanges();
    EXPECT_GE(next, c.least);
    EXPECT_LE(next, c.most);
    runtime.input().Back();
    Frame();
    ASSERT_EQ(UIManager::GetState(), State::gamePaused);
    EXPECT_EQ(GameWindow::SecondsUntilViewChanges(), kNever);
    runtime.input().Back();
    Frame();
  }
}

// A spinning reward cube moves in every frame, whatever the screen.
TEST_F(GameWindowTest, ASpinningObjectIsDrawnEveryFrame) {
  constexpr float kNever = engine::sdl::WindowRuntime::kNoChange;
  ASSERT_EQ(GameWindow::SecondsUntilViewChanges(), kNever);
  engine::SceneObject* spinner = engine::SceneObject::Create("Spinner");
  spinner->AddComponent<Rotater>();
  Frame();
  EXPECT_EQ(GameWindow::SecondsUntilViewChanges(), 0.0f);
  spinner->SetActive(false);
  Frame();
  EXPECT_EQ(GameWindow::SecondsUntilViewChanges(), kNever);
}

// The first frame shown is the main menu on its own warm colours, not play's.
TEST(GameWindowFirstFrameTest, TheFirstFrameStandsOnTheMenusColours) {
  GameTestWorld world;
  engine::sdl::WindowRuntime runtime;
  GameWindow gameWindow{runtime};
  gameWindow.BeforeTick();  // the runtime's frame: before the tick, the tick, after it
  world.world().Step();
  gameWindow.AfterTick();
  ASSERT_EQ(UIManager::GetState(), State::mainMenu);
  EXPECT_EQ(runtime.scene().backgroundTop(), glm::vec3(InterfaceStyle::kMenuTop));
  EXPECT_EQ(runtime.scene().backgroundBottom(), glm::vec3(InterfaceStyle::kMenuBottom));
}

TEST_F(GameWindowTest, UnknownTypesAndShapesAreRefusedWithTheReason) {
  std::string error;
  EXPECT_FALSE(GameStart::Start({"NoSuchGame"}, &error));
  EXPECT_NE(error.find("StandardGame"), std::string::npos) << error;
  for (GameType* type : GameType::All()) {
    if (type->allowSphereShape) continue;
    EXPECT_FALSE(GameStart::Start({type->name, true}, &error));
    EXPECT_NE(error.find("sphere"), std::string::npos) << error;
  }
}

TEST_F(GameWindowTest, BackPausesPlayAndResumesFromThePause) {
  StartStandardGame();
  runtime.input().Back();
  Frame();
  EXPECT_EQ(UIManager::GetState(), State::gamePaused);
  runtime.input().Back();
  Frame();
  EXPECT_EQ(UIManager::GetState(), State::gameInProgress);
}

TEST_F(GameWindowTest, TheCloseButtonAsksTheExitQuestionAndLeavesOnYes) {
  runtime.input().RequestClose();
  Frame();
  EXPECT_FALSE(engine::Application::QuitRequested());
  ASSERT_TRUE(world.world().ClickByName("ExitGameNo"));
  Frame();
  EXPECT_FALSE(engine::Application::QuitRequested());
  runtime.input().RequestClose();
  Frame();
  ASSERT_TRUE(world.world().ClickByName("ExitGameYes"));
  Frame();
  EXPECT_TRUE(engine::Application::QuitRequested());
}

// The keyboard in the compendium: the arrows turn its pages, Escape closes the window over it
// and then leaves it for the main menu.
TEST_F(GameWindowTest, ArrowKeysTurnTheCompendiumsPagesAndEscapeLeavesIt) {
  ASSERT_TRUE(world.world().ClickByName("MainMenuCompendium"));
  for (int i = 0; i < 30; ++i) Frame();
  ASSERT_EQ(UIManager::GetState(), State::compendium);
  runtime.input().StepSideways(1);
  runtime.input().StepSideways(1);
  runtime.input().StepSideways(-1);
  Frame();
  EXPECT_EQ(CompendiumUI::Instance()->currentFamilyIndex, 1);

  ASSERT_TRUE(world.world().ClickByName("CompendiumSlot0"));
  runtime.input().StepSideways(1);  // the window over the page has the keys
  EXPECT_EQ(CompendiumUI::Instance()->currentFamilyIndex, 1);
  runtime.input().Back();
  Frame();
  EXPECT_FALSE(CollectableInfoUIWindow::Instance()->IsShown());
  EXPECT_EQ(UIManager::GetState(), State::compendium);
  runtime.input().Back();
  Frame();
  EXPECT_EQ(UIManager::GetState(), State::mainMenu);
  runtime.input().StepSideways(1);  // away from the compendium the arrows turn nothing
  EXPECT_EQ(CompendiumUI::Instance()->currentFamilyIndex, 1);
}

// A signal or a logout ends the program: no question is left waiting for a player.
TEST_F(GameWindowTest, TheSystemsQuitEndsTheGameWithoutTheExitQuestion) {
  StartStandardGame();
  runtime.input().RequestQuit();
  Frame();
  EXPECT_TRUE(engine::Application::QuitRequested());
  EXPECT_FALSE(ExitGameWindow::Instance()->IsShown());
}

TEST_F(GameWindowTest, TheWheelHoldsTheZoomSliderAndLetsGoAfterAPause) {
  StartStandardGame();
  GameBlock& block = *Game::current()->gameBlock();
  const float farther = block.transform().position().z;
  runtime.input().Zoom(0.1f);
  runtime.input().Zoom(0.1f);
  Frame();
  EXPECT_TRUE(ZoomSlider::zooming());  // the block does not turn while zooming
  EXPECT_FLOAT_EQ(ZoomSlider::value(), 0.7f);
  EXPECT_LT(block.transform().position().z, farther);
  const std::string key = ZoomSlider::Instance()->prefsKey();
  EXPECT_FALSE(engine::PreferenceStore::HasKey(key));
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FALSE(ZoomSlider::zooming());
  EXPECT_FLOAT_EQ(engine::PreferenceStore::GetFloat(key), 0.7f);
}

// Escape on a first play's instructions goes on to play, as their close does: the block is not
// left without its display.
TEST_F(GameWindowTest, EscapeOnAFirstPlaysInstructionsGoesOnToPlay) {
  std::string error;
  ASSERT_TRUE(GameStart::Start({"StandardGame"}, &error)) << error;
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_EQ(UIManager::GetState(), State::instructions);
  runtime.input().Back();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(UIManager::GetState(), State::gameInProgress);
  EXPECT_TRUE(GameMenuUI::Instance()->IsShown());
}

// Tab rings the abandon question's answers, Return presses the ringed one ("No": play goes on),
// and with nothing ringed Return takes the question's main answer.
TEST_F(GameWindowTest, TabAndReturnAnswerTheAbandonQuestion) {
  StartStandardGame();
  ASSERT_TRUE(world.world().ClickByName("GameQuit"));
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_TRUE(MessageDialogWindow::Instance()->IsShown());
  runtime.input().StepFocus(1);
  runtime.input().StepFocus(1);
  runtime.input().Confirm();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FALSE(MessageDialogWindow::Instance()->IsShown());
  EXPECT_EQ(UIManager::GetState(), State::gameInProgress);

  ASSERT_TRUE(world.world().ClickByName("GameQuit"));
  for (int i = 0; i < 3; ++i) Frame();
  runtime.input().Confirm();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(UIManager::GetState(), State::mainMenu);
  EXPECT_EQ(Game::current(), nullptr);
}

// The wheel (and a pinch, which comes the same way) moves no zoom under a window over play.
TEST_F(GameWindowTest, TheWheelZoomsNothingUnderAWindow) {
  StartStandardGame();
  for (const char* opener : {"GamePause", "GameSettings", "GameQuit"}) {
    ASSERT_TRUE(world.world().ClickByName(opener)) << opener;
    for (int i = 0; i < 3; ++i) Frame();
    const float before = ZoomSlider::value();
    runtime.input().Zoom(0.2f);
    Frame();
    EXPECT_FLOAT_EQ(ZoomSlider::value(), before) << opener;
    EXPECT_FALSE(ZoomSlider::zooming()) << opener;
    runtime.input().Back();
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_EQ(UIManager::GetState(), State::gameInProgress) << opener;
  }
  const float before = ZoomSlider::value();
  runtime.input().Zoom(0.2f);
  Frame();
  EXPECT_GT(ZoomSlider::value(), before);
}

TEST_F(GameWindowTest, TheWheelOutsideAGameMovesNothing) {
  const float before = ZoomSlider::value();
  runtime.input().Zoom(0.3f);
  Frame();
  EXPECT_FLOAT_EQ(ZoomSlider::value(), before);
  EXPECT_FALSE(ZoomSlider::zooming());
}

TEST_F(GameWindowTest, TheStandInAtlasBacksEveryDesignWithItsFamilyColourAndMarksItsOwn) {
  const CubesCollection& catalogue = *CubesCollection::Instance();
  const auto atlas = GameMedia::MakeStandInAtlas(GameMedia::LooksOf(catalogue));
  ASSERT_EQ(atlas->width(), GameMedia::kAtlasSize);
  constexpr int kCell = GameMedia::kAtlasSize / 16;
  // A row per family, as the real atlas has, so that the cubes' cells find their pictures.
  ASSERT_EQ(atlas->height(), kCell * static_cast<int>(catalogue.families.size()));
  for (std::size_t f = 0; f < catalogue.families.size() && f < 16; ++f) {
    const glm::vec4 quality = catalogue.families[f].qualityColor;
    // The top-left corner of the family's first cell: row f from the top.
    const int top = atlas->height() - 1 - static_cast<int>(f) * kCell;
    const engine::Color32 corner = atlas->GetPixel(2, top - 2);
    EXPECT_NEAR(corner.r, quality.r * 255, 1.0) << catalogue.families[f].familyName;
    EXPECT_NEAR(corner.b, quality.b * 255, 1.0) << catalogue.families[f].familyName;
    // Two designs of the family do not look alike.
    const int middle = top - kCell / 2;
    EXPECT_NE(atlas->GetPixel(kCell / 2, middle), atlas->GetPixel(kCell + kCell / 2, middle));
  }
}

}  // namespace
