// The scene the app ships: every screen and window that a state or a caller names is there,
// and each lays out inside the window, in portrait and landscape, with targets a finger can hit
// and no two controls on top of each other.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/png_file.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/screens/chest/treasure_chest_game_window.h"
#include "game/screens/dialogs/exit_game_window.h"
#include "game/screens/dialogs/insufficient_funds_window.h"
#include "game/screens/dialogs/message_dialog_window.h"
#include "game/screens/game_ui.h"
#include "game/screens/interface_style.h"
#include "game/screens/menu/choose_game_window.h"
#include "game/screens/menu/daily_bonus_ui_window.h"
#include "game/screens/menu/game_options_window.h"
#include "game/screens/menu/main_menu_ui.h"
#include "game/screens/play/game_menu_ui.h"
#include "game/screens/settings/settings_ui.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_test_world.h"
#include "game/testing/screen_driver.h"

namespace {

using State = UIManager::State;

// A finger's width on a phone, in device pixels.
constexpr float kSmallestTarget = 48;

TEST(ShippedSceneTest, EveryStateAndEveryCallerFindsItsScreen) {
  GameTestWorld test;
  // The compendium's screens arrive with the collection screens; nothing requests it yet.
  for (const State state : {State::mainMenu, State::gameInProgress, State::pointsGameWon,
                            State::timedGameWon, State::gameLost, State::gamePaused, State::hiScore,
                            State::treasureChest, State::gameOverChoices, State::instructions})
    EXPECT_NE(UIManager::GetStateScreen(state), nullptr) << "state " << static_cast<int>(state);
  const std::vector<std::pair<const char*, const GameUI*>> windows = {
      {"MainMenuUI", MainMenuUI::Instance()},
      {"GameMenuUI", GameMenuUI::Instance()},
      {"ChooseGameWindow", ChooseGameWindow::Instance()},
      {"GameOptionsWindow", GameOptionsWindow::Instance()},
      {"SettingsUI", SettingsUI::Instance()},
      {"MessageDialogWindow", MessageDialogWindow::Instance()},
      {"ExitGameWindow", ExitGameWindow::Instance()},
      {"InsufficientFundsWindow", InsufficientFundsWindow::Instance()},
      {"TreasureChestGameWindow", TreasureChestGameWindow::Instance()},
  };
  for (const auto& [name, window] : windows) {
    ASSERT_NE(window, nullptr) << name;
    EXPECT_EQ(window->sceneObject().name(), name);
  }
  EXPECT_NE(test.world().Find("StandardDialog"), nullptr);

  // Every screen starts hidden; the first tick shows the main menu alone.
  test.world().Step();
  EXPECT_EQ(UIManager::GetState(), State::mainMenu);
  for (const auto& screen : UIManager::UIsList())
    EXPECT_EQ(screen->sceneObject().activeSelf(), screen.Get() == MainMenuUI::Instance())
        << screen->sceneObject().name();
}

bool Inside(const engine::Rect& inner, glm::vec2 screen) {
  constexpr float kSlack = 0.5f;
  return inner.min.x >= -kSlack && inner.min.y >= -kSlack && inner.max().x <= screen.x + kSlack &&
         inner.max().y <= screen.y + kSlack;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

struct WindowShape {
  const char* name;
  int width;
  int height;
  // The smallest side of a control, in device pixels.
  float smallestTarget = kSmallestTarget;
};

// The smallest text, in device pixels, at any window size the window allows.
constexpr float kSmallestText = 12;
// The smallest side of a control in the smallest windows.
constexpr float kSmallestTargetInTheSmallestWindow = 44;

class ShippedLayoutTest : public ::testing::TestWithParam<WindowShape> {};

// Each screen shown alone, once its entrance has played: every control and label lies inside
// the window, every control is large enough to hit, and no two controls overlap.
TEST_P(ShippedLayoutTest, EveryScreenFitsTheWindowWithTargetsAFingerCanHit) {
  GameTestWorld test;
  test.world().SetScreenSize(GetParam().width, GetParam().height);
  const glm::vec2 size(GetParam().width, GetParam().height);
  test.world().Step();
  for (const auto& entry : std::vector<engine::Ref<GameUI>>(UIManager::UIsList())) {
    GameUI* screen = entry.Get();
    const std::string name = screen->sceneObject().name();
    for (const auto& other : UIManager::UIsList()) other->HideThisUI();
    screen->ShowThisUI(1);
    // A sliding panel is judged where it slides to.
    if (screen == DailyBonusUIWindow::Instance()) screen->DoShowActions({});
    test.world().RunFor(0.4f);

    // The screen's own controls and those of the objects that come and go with it.
    std::vector<engine::Selectable*> controls;
    screen->sceneObject().GetComponentsInChildren(controls);
    for (const auto& attached : screen->attachedSceneObjects)
      if (attached) attached->GetComponentsInChildren(controls);
    std::vector<engine::Rect> placed;
    for (const engine::Selectable* control : controls) {
      const std::string what = name + "/" + control->sceneObject().name();
      const engine::Rect rect = engine::UiLayout::ScreenRectOf(control->sceneObject());
      EXPECT_TRUE(Inside(rect, size)) << what;
      EXPECT_GE(std::min(rect.width(), rect.height()), GetParam().smallestTarget) << what;
      for (const engine::Rect& earlier : placed) EXPECT_FALSE(Overlap(rect, earlier)) << what;
      placed.push_back(rect);
    }
    std::vector<engine::Text*> labels;
    screen->sceneObject().GetComponentsInChildren(labels);
    for (const engine::Text* label : labels) {
      const engine::UiFrame frame = engine::UiLayout::FrameOf(label->sceneObject());
      EXPECT_TRUE(Inside(frame.ScreenRect(), size)) << name << "/" << label->sceneObject().name();
      if (label->text().empty() || !label->sceneObject().activeInHierarchy()) continue;
      EXPECT_GE(label->fontSize() * frame.scale.y, kSmallestText)
          << name << "/" << label->sceneObject().name();
    }
  }
}

// How wide the picture's opaque part is, in screen pixels, across the middle of where `image`
// draws it: a round button's disc, not the soft shadow round it.
float DrawnWidth(const engine::Image& image, const engine::Texture& sheet) {
  const engine::Rect uv = image.sprite().uv;
  const int x0 = static_cast<int>(uv.min.x * static_cast<float>(sheet.width()));
  const int x1 = static_cast<int>(uv.max().x * static_cast<float>(sheet.width()));
  const int row = static_cast<int>(uv.center().y * static_cast<float>(sheet.height()));
  int opaque = 0;
  for (int x = x0; x < x1; ++x) opaque += sheet.GetPixel(x, row).a >= 128 ? 1 : 0;
  const engine::Rect drawn = engine::UiLayout::ScreenRectOf(image.sceneObject());
  return drawn.width() * static_cast<float>(opaque) / static_cast<float>(x1 - x0);
}

// In a 1280x720 window, the in-game screen's round buttons and the zoom slider's knob are drawn
// 48 pixels across: big enough to see and to hit with a mouse or a finger.
TEST(ShippedSceneTest, TheInGameButtonsAndTheZoomKnobAreDrawnFortyEightPixelsAcross) {
  GameTestWorld test;
  test.world().SetScreenSize(1280, 720);
  ASSERT_TRUE(ScreenDriver(test.world()).StartThroughMenus({"StandardGame"}));
  std::string error;
  const auto sheet =
      engine::LoadPng(GameTestWorld::ShippedAssets() / "textures" / "Interface.png", "", &error);
  ASSERT_TRUE(sheet) << error;
  for (const char* name :
       {"GameQuit", "GameRestart", "GamePause", "GameSettings", "GameInstructions", "Handle"}) {
    const engine::SceneObject* object = test.world().Find(name);
    ASSERT_NE(object, nullptr) << name;
    const auto* image = object->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr) << name;
    EXPECT_NEAR(DrawnWidth(*image, *sheet), 48.0f, 1.5f) << name;
  }
}

// The smallest windows there are: at the least height, from the narrowest portrait to a square
// (a 4:3 one among them, the one portrait shape the scaler fits to more than the width), and a
// wide one; at the least width, a tall one.
std::vector<WindowShape> SmallestWindows() {
  const glm::ivec2 least = InterfaceStyle::kSmallestWindow;
  std::vector<WindowShape> shapes;
  for (int width = least.x; width < least.y; width += 36)
    shapes.push_back({"Smallest", width, least.y, kSmallestTargetInTheSmallestWindow});
  for (const glm::ivec2 size :
       {glm::ivec2(least.y * 3 / 4, least.y), glm::ivec2(least.y - 1, least.y), glm::ivec2(least.y),
        glm::ivec2(least.y * 16 / 9, least.y), glm::ivec2(least.x, 1600)})
    shapes.push_back({"Smallest", size.x, size.y, kSmallestTargetInTheSmallestWindow});
  return shapes;
}

INSTANTIATE_TEST_SUITE_P(SmallestShapes, ShippedLayoutTest, ::testing::ValuesIn(SmallestWindows()),
                         [](const auto& shape) {
                           return std::string(shape.param.name) +
                                  std::to_string(shape.param.width) + "x" +
                                  std::to_string(shape.param.height);
                         });

INSTANTIATE_TEST_SUITE_P(Shapes, ShippedLayoutTest,
                         ::testing::Values(WindowShape{"Portrait", 540, 960},
                                           WindowShape{"Landscape", 1280, 720},
                                           WindowShape{"Square", 800, 800},
                                           WindowShape{"NarrowPortrait", 600, 720}),

                         [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
