/*
 * Drives buttons, sliders and toggle groups with simulated pointer input and checks the values and
 * events that come out. Each test makes a HeadlessWorld first, then builds its controls on a
 * canvas. The scene structs record events in a journal in the order they arrive, so the tests
 * check order and silence as well as final state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_test_scene.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeImage;

// The press is the same in each case; only the release point and the two interactable flags vary.
struct ButtonCase {
  const char* name;
  glm::vec2 releaseAt;
  bool interactable;
  bool groupInteractable;
  int expectedClicks;
};

class ButtonTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonTest, ClicksOnlyWhenReleasedOverItWhileInteractable) {
  const ButtonCase& c = GetParam();
  HeadlessWorld world;
  SceneObject* canvas = MakeCanvas("canvas");
  SceneObject* o = MakeImage("button", canvas, {100, 100}, {200, 80});
  auto* button = o->AddComponent<Button>();
  button->SetInteractable(c.interactable);
  // The group sits on the canvas, above the button, so this flag has to reach the button through
  // its parent.
  canvas->AddComponent<CanvasGroup>()->SetInteractable(c.groupInteractable);
  int clicks = 0;
  Subscription s = button->onClick.Add([&] { ++clicks; });

  // The button spans x 100 to 300 and y 100 to 180, so this press lands on it; of the release
  // points only (400, 120) lies outside.
  world.PointerDown({150, 120});
  world.PointerUp(c.releaseAt);
  EXPECT_EQ(clicks, c.expectedClicks);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ButtonTest,
    ::testing::Values(ButtonCase{"ReleasedOver", {290, 170}, true, true, 1},
                      ButtonCase{"ReleasedOff", {400, 120}, true, true, 0},
                      ButtonCase{"NotInteractable", {150, 120}, false, true, 0},
                      ButtonCase{"GroupNotInteractable", {150, 120}, true, false, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// A slider 200 pixels wide starting at x = 100.
struct SliderScene {
  SliderScene() {
    SceneObject* o = MakeImage("slider", MakeCanvas("canvas"), {100, 100}, {200, 20});
    slider = o->AddComponent<Slider>();
    // The handlers capture `this`, so a SliderScene must not be copied or moved once built: they
    // would go on writing to the old object.
    changed = slider->onValueChanged.Add([this](float v) { values.push_back(v); });
    down = slider->onPointerDown.Add([this] { journal += "down "; });
    up = slider->onPointerUp.Add([this] { journal += "up "; });
  }
  Slider* slider;
  std::vector<float> values;
  std::string journal;
  Subscription changed, down, up;
};

TEST(SliderTest, PressJumpsAndDragFollowsPointerAlongRect) {
  HeadlessWorld world;
  SliderScene s;
  world.PointerDown({150, 110});
  // 50 of 200 pixels along, reached by the press alone without a drag.
  EXPECT_FLOAT_EQ(s.slider->value(), 0.25f);
  EXPECT_EQ(s.journal, "down ");
  EXPECT_TRUE(s.slider->isPressed());
  // 150 of 200 pixels along: 0.75, seen below in the recorded values.
  world.PointerMove({250, 110});
  world.PointerMove({400, 300});  // beyond the end and off the slider: still dragging, clamped
  EXPECT_FLOAT_EQ(s.slider->value(), 1.0f);
  world.PointerUp({400, 300});
  EXPECT_EQ(s.journal, "down up ");
  // One change for the press and one for each move; the release, at the point of the last move,
  // adds none.
  EXPECT_EQ(s.values, (std::vector<float>{0.25f, 0.75f, 1.0f}));
  world.PointerMove({100, 110});  // hovering after release changes nothing
  EXPECT_FLOAT_EQ(s.slider->value(), 1.0f);
}

TEST(SliderTest, WholeNumbersRoundAndDirectionReverses) {
  HeadlessWorld world;
  SliderScene s;
  s.slider->SetRange(0, 10);
  s.slider->SetWholeNumbers(true);
  // 0.315 of 0..10 is 3.15, which rounds to 3.
  world.Click({163, 110});  // 31.5 % of the way
  EXPECT_FLOAT_EQ(s.slider->value(), 3.0f);
  s.slider->SetDirection(SliderDirection::RightToLeft);
  // The same point now counts from the right: 0.685 of the range is 6.85, which rounds up to 7,
  // where cutting off the fraction would give 6.
  world.Click({163, 110});
  EXPECT_FLOAT_EQ(s.slider->value(), 7.0f);
}

TEST(SliderTest, NotInteractableStillReportsPressAndReleaseButKeepsValue) {
  HeadlessWorld world;
  SliderScene s;
  s.slider->SetValue(0.5f);
  s.slider->SetInteractable(false);
  // On an interactable slider this drag would end at 0.9.
  world.Drag({120, 110}, {280, 110}, 3);
  EXPECT_FLOAT_EQ(s.slider->value(), 0.5f);
  EXPECT_EQ(s.journal, "down up ");
}

// Three toggles side by side in one group; the first starts on.
struct ToggleScene {
  explicit ToggleScene(bool allowSwitchOff) {
    SceneObject* canvas = MakeCanvas("canvas");
    group = canvas->AddComponent<ToggleGroup>();
    group->SetAllowSwitchOff(allowSwitchOff);
    for (int i = 0; i < 3; ++i) {
      const std::string name(1, static_cast<char>('A' + i));
      auto* t = MakeImage(name, canvas, {100.0f * i, 0}, {100, 100})->AddComponent<Toggle>();
      // State and group are set before the handler is added, so the journal starts empty and holds
      // only what the test itself causes.
      t->SetIsOnWithoutNotify(i == 0);
      t->SetGroup(group);
      // `name` is captured by copy because the loop's string is gone after each turn; `this` ties
      // the handlers to this object, which must stay in place.
      subs.push_back(
          t->onValueChanged.Add([this, name](bool on) { journal += name + (on ? "+ " : "- "); }));
      toggles.push_back(t);
    }
  }
  // One digit per toggle in the order A, B, C: "010" means only B is on.
  std::string States() const {
    std::string s;
    for (const Toggle* t : toggles) s += t->isOn() ? '1' : '0';
    return s;
  }
  ToggleGroup* group;
  std::vector<Toggle*> toggles;
  std::vector<Subscription> subs;
  std::string journal;
};

struct ToggleCase {
  const char* name;
  bool allowSwitchOff;
  std::vector<int> clicks;  // toggle indices clicked in turn
  const char* expectedStates;
  const char* expectedJournal;
};

class ToggleGroupTest : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(ToggleGroupTest, KeepsAtMostOneOn) {
  const ToggleCase& c = GetParam();
  HeadlessWorld world;
  ToggleScene scene(c.allowSwitchOff);
  // The middle of toggle i: x is 50, 150 or 250.
  for (int i : c.clicks) world.Click({100.0f * i + 50, 50});
  EXPECT_EQ(scene.States(), c.expectedStates);
  EXPECT_EQ(scene.journal, c.expectedJournal);
}

// In the journal the old choice goes off before the new one comes on. In ChainOfChoices the clicks
// on C and then B each give such a pair, and the second click on B is refused and reports nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, ToggleGroupTest,
    ::testing::Values(ToggleCase{"OtherTurnsFirstOff", false, {1}, "010", "A- B+ "},
                      ToggleCase{"OnOneStaysOnWithoutSwitchOff", false, {0}, "100", ""},
                      ToggleCase{"OnOneGoesOffWithSwitchOff", true, {0}, "000", "A- "},
                      ToggleCase{"ChainOfChoices", false, {2, 1, 1}, "010", "A- C+ C- B+ "}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ToggleGroupTest, SettingTheOnlyOneOffIsRefusedWithoutSwitchOff) {
  HeadlessWorld world;
  ToggleScene scene(false);
  // Refused without an event; the single "A- " at the end comes from SetAllTogglesOff, which is
  // not bound by the switch-off rule.
  scene.toggles[0]->SetIsOn(false);
  EXPECT_EQ(scene.States(), "100");
  scene.group->SetAllTogglesOff();
  EXPECT_EQ(scene.States(), "000");
  EXPECT_EQ(scene.journal, "A- ");
}

TEST(ToggleGroupTest, DestroyedToggleLeavesTheGroup) {
  HeadlessWorld world;
  ToggleScene scene(false);
  // The step comes before the group is checked, so that the requested destruction has been carried
  // out. `scene.toggles` still holds the old pointer to B, so States() must not be called from
  // here on.
  World::Destroy(&scene.toggles[1]->sceneObject());
  world.Step();
  EXPECT_EQ(scene.group->toggles().size(), 2u);
  // The remaining toggles still exclude each other: C on turns A off, with nothing reported for B.
  scene.toggles[2]->SetIsOn(true);
  EXPECT_EQ(scene.journal, "A- C+ ");
}

}  // namespace
}  // namespace engine
