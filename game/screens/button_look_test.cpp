// A desktop mouse over the shipped scene's buttons: hovering lightens a button that can be
// used (its lighter picture, or its own picture lightened), and every look the hand gives it
// (hover, press, release) comes off exactly.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/backend/headless/headless_world.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "game/screens/button_look.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_test_world.h"
#include "game/testing/screen_driver.h"

namespace {

class ButtonLookTest : public ::testing::Test {
 protected:
  ButtonLookTest() { world.Step(); }

  glm::vec4 ColourOf(const char* name) const {
    return world.Find(name)->GetComponent<engine::Image>()->color();
  }
  std::string PictureOf(const char* name) const {
    return world.Find(name)->GetComponent<engine::Image>()->sprite().name;
  }
  glm::vec2 PointOn(const char* name) const {
    const std::optional<glm::vec2> point = engine::HeadlessWorld::TapPointOf(*world.Find(name));
    return point.value_or(glm::vec2(-1.0f));
  }
  // A corner of the menu that holds no control.
  static constexpr glm::vec2 kNowhere{4, 4};

  GameTestWorld test;
  engine::HeadlessWorld& world = test.world();
  ScreenDriver driver{world};
};

void ExpectSameColour(glm::vec4 actual, glm::vec4 expected) {
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual[c], expected[c], 1e-5f) << "channel " << c;
}

TEST_F(ButtonLookTest, AHoveredButtonLightensAndComesBackWhenTheMouseLeaves) {
  ASSERT_EQ(UIManager::GetState(), UIManager::State::mainMenu);
  EXPECT_EQ(PictureOf("MainMenuPlay"), "ButtonPrimary");
  world.PointerMove(PointOn("MainMenuPlay"));
  EXPECT_TRUE(world.Find("MainMenuPlay")->GetComponent<ButtonLook>()->hovered());
  EXPECT_EQ(PictureOf("MainMenuPlay"), "ButtonPrimaryHover");

  // From one button straight onto the next.
  world.PointerMove(PointOn("MainMenuSettings"));
  EXPECT_EQ(PictureOf("MainMenuPlay"), "ButtonPrimary");
  EXPECT_EQ(PictureOf("MainMenuSettings"), "ButtonSecondaryHover");
  world.PointerMove(kNowhere);
  EXPECT_EQ(PictureOf("MainMenuSettings"), "ButtonSecondary");
}

// An icon button has no hover picture: a light veil fades in over it, and out again.
TEST_F(ButtonLookTest, AnIconButtonTakesALightVeil) {
  ASSERT_TRUE(driver.StartThroughMenus({"SpeedCube"}));
  const engine::Image* veil =
      world.Find("GamePause")->GetComponentInChildren<ButtonLook>()->hoverVeil;
  ASSERT_NE(veil, nullptr);
  EXPECT_EQ(veil->alpha(), 0.0f);
  world.PointerMove(PointOn("GamePause"));
  world.RunFor(ButtonLook::kHoverFade + 0.05f);
  EXPECT_FLOAT_EQ(veil->alpha(), ButtonLook::kHoverVeilAlpha);
  world.PointerMove(kNowhere);
  world.RunFor(ButtonLook::kHoverFade + 0.05f);
  EXPECT_EQ(veil->alpha(), 0.0f);
}

// Hovered, pressed, released and left in turn, and pressed there then released away from it:
// the looks stack and come off in any order a hand gives them.
TEST_F(ButtonLookTest, HoverAndPressTogetherComeOffExactly) {
  const glm::vec2 on = PointOn("MainMenuExit");
  world.PointerMove(on);
  world.PointerDown(on);
  EXPECT_EQ(PictureOf("MainMenuExit"), "ButtonSecondaryPressed");
  world.PointerMove(kNowhere);  // held: still the button's press
  world.PointerUp(kNowhere);
  EXPECT_EQ(PictureOf("MainMenuExit"), "ButtonSecondaryHover");
  world.PointerMove(kNowhere);
  EXPECT_EQ(PictureOf("MainMenuExit"), "ButtonOutline");
  EXPECT_FALSE(driver.Shows("ExitGameWindow"));

  ASSERT_TRUE(driver.StartThroughMenus({"SpeedCube"}));
  const glm::vec4 restart = ColourOf("GameRestart");
  const glm::vec2 button = PointOn("GameRestart");
  world.PointerMove(button);
  world.PointerDown(button);
  world.PointerUp(PointOn("GamePause"));
  world.PointerMove(kNowhere);
  ExpectSameColour(ColourOf("GameRestart"), restart);
}

// A button that cannot be used, and one whose window closes under the mouse, take no hover.
TEST_F(ButtonLookTest, OnlyAButtonThatCanBeUsedLightens) {
  world.Find("MainMenuPlay")->GetComponent<engine::Selectable>()->SetInteractable(false);
  world.PointerMove(PointOn("MainMenuPlay"));
  EXPECT_FALSE(world.Find("MainMenuPlay")->GetComponent<ButtonLook>()->hovered());
  world.Find("MainMenuPlay")->GetComponent<engine::Selectable>()->SetInteractable(true);
  world.PointerMove(kNowhere);

  ASSERT_TRUE(driver.Tap("MainMenuExit"));
  world.RunFor(0.5f);
  world.PointerMove(PointOn("ExitGameNo"));
  ASSERT_TRUE(world.Find("ExitGameNo")->GetComponent<ButtonLook>()->hovered());
  ASSERT_TRUE(driver.Tap("ExitGameNo"));
  world.RunFor(0.5f);
  EXPECT_FALSE(driver.Shows("ExitGameWindow"));
  EXPECT_FALSE(world.Find("ExitGameNo")->GetComponent<ButtonLook>()->hovered());
  EXPECT_EQ(PictureOf("ExitGameNo"), "ButtonSecondary");
  EXPECT_EQ(PictureOf("MainMenuPlay"), "ButtonPrimary");
}

}  // namespace
