#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/app/screen.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/input/gestures.h"
#include "engine/input/pan_gesture_recognizer.h"
#include "engine/scene/component.h"
#include "engine/scene/pointer_handlers.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_test_scene.h"

namespace engine {
namespace {

// A pan registered with the facility, recording what it reports.
struct PanProbe {
  explicit PanProbe(float centimetres) : pan(std::make_shared<PanGestureRecognizer>(centimetres)) {
    recognized = pan->onRecognized.Add([this](glm::vec2 d) { deltas.push_back(d); });
    completed = pan->onCompleted.Add([this](const PanGestureRecognizer& p) {
      ++completions;
      lastDeltaAtCompletion = p.delta();
    });
    Gestures::Add(pan);
  }
  std::shared_ptr<PanGestureRecognizer> pan;
  std::vector<glm::vec2> deltas;
  int completions = 0;
  glm::vec2 lastDeltaAtCompletion{0.0f};
  Subscription recognized, completed;
};

struct ThresholdCase {
  float dpi;
  float below;  // pixels moved that do not yet make a pan
  float above;  // pixels moved that do
};

class PanThresholdTest : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(PanThresholdTest, RecognisesAfterMinimumDistanceInCentimetres) {
  const ThresholdCase& c = GetParam();
  HeadlessWorld world;
  Screen::SetDpi(c.dpi);
  PanProbe probe(0.5f);
  const glm::vec2 start{100, 100};
  world.PointerDown(start);
  world.PointerMove(start + glm::vec2(0, c.below));
  EXPECT_TRUE(probe.deltas.empty());
  EXPECT_EQ(probe.pan->state(), GestureState::Possible);
  world.PointerMove(start + glm::vec2(0, c.above));
  ASSERT_EQ(probe.deltas.size(), 1u);
  EXPECT_EQ(probe.deltas[0], glm::vec2(0, c.above - c.below));  // only the latest movement
  EXPECT_EQ(probe.pan->state(), GestureState::Began);
}

// 0.5 cm is 18.9 pixels at 96 dpi (also the fallback for an unknown display), 37.8 at 192.
INSTANTIATE_TEST_SUITE_P(Dpi, PanThresholdTest,
                         ::testing::Values(ThresholdCase{0.0f, 18.0f, 19.0f},
                                           ThresholdCase{96.0f, 18.0f, 19.0f},
                                           ThresholdCase{192.0f, 37.0f, 38.0f}));

TEST(PanGestureTest, ReportsEveryMovementThenCompletesOnRelease) {
  HeadlessWorld world;
  PanProbe probe(0.5f);
  world.PointerDown({100, 100});
  world.PointerMove({130, 100});
  world.PointerMove({140, 110});
  EXPECT_EQ(probe.pan->state(), GestureState::Executing);
  world.PointerUp({145, 110});  // the release's own movement is reported before completing
  EXPECT_EQ(probe.deltas, (std::vector<glm::vec2>{{30, 0}, {10, 10}, {5, 0}}));
  EXPECT_EQ(probe.completions, 1);
  EXPECT_EQ(probe.lastDeltaAtCompletion, glm::vec2(5, 0));
  EXPECT_EQ(probe.pan->state(), GestureState::Ended);
}

TEST(PanGestureTest, ShortPressCompletesNothing) {
  HeadlessWorld world;
  PanProbe probe(0.5f);
  world.Drag({100, 100}, {105, 100}, 2);
  EXPECT_TRUE(probe.deltas.empty());
  EXPECT_EQ(probe.completions, 0);
}

struct StartCase {
  const char* name;
  bool sliderInteractable;
  bool startsOnControls;
  bool expectPan;
};

class PanStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(PanStartTest, PressOnInteractableControlNeverPans) {
  HeadlessWorld world;
  PanProbe probe(0.5f);
  probe.pan->SetStartsOnControls(GetParam().startsOnControls);
  SceneObject* canvas = testing::MakeCanvas("canvas");
  testing::MakeImage("backdrop", canvas, {0, 0}, {1280, 720});
  testing::MakeImage("zoom", canvas, {100, 100}, {400, 40})
      ->AddComponent<Slider>()
      ->SetInteractable(GetParam().sliderInteractable);
  world.Drag({110, 110}, {400, 110}, 5);
  EXPECT_EQ(!probe.deltas.empty(), GetParam().expectPan);
  // A press on the plain backdrop pans whatever the slider is.
  probe.deltas.clear();
  world.Drag({600, 600}, {900, 600}, 5);
  EXPECT_FALSE(probe.deltas.empty());
}

INSTANTIATE_TEST_SUITE_P(Controls, PanStartTest,
                         ::testing::Values(StartCase{"InteractableSlider", true, false, false},
                                           StartCase{"DisabledSlider", false, false, true},
                                           StartCase{"StartsOnControls", true, true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(GesturesTest, RemoveAllFromACompletionIsSafeAndStopsFeeding) {
  HeadlessWorld world;
  PanProbe first(0.0f);
  PanProbe second(0.0f);
  Subscription clear = first.pan->onCompleted.Add([](const auto&) { Gestures::RemoveAll(); });
  world.Drag({0, 0}, {50, 0}, 2);
  EXPECT_EQ(first.completions, 1);
  EXPECT_EQ(second.completions, 0);  // removed before its turn
  EXPECT_EQ(Gestures::Count(), 0u);
  world.Drag({0, 0}, {50, 0}, 2);
  EXPECT_EQ(first.completions, 1);
}

// A page of buttons turned by a swipe: a swipe that starts on a button turns the page and
// does not press it; a tap still does.
TEST(PanGestureTest, ASwipeStartedOnAButtonIsNoClick) {
  HeadlessWorld world;
  Screen::SetDpi(96);
  PanProbe probe(0.5f);
  probe.pan->SetStartsOnControls(true);
  SceneObject* canvas = testing::MakeCanvas("canvas");
  auto* button = testing::MakeImage("slot", canvas, {100, 100}, {300, 300})->AddComponent<Button>();
  int clicks = 0;
  Subscription clicked = button->onClick.Add([&clicks] { ++clicks; });
  world.Drag({150, 200}, {350, 200}, 4);  // within the button all the way
  EXPECT_EQ(probe.completions, 1);
  EXPECT_EQ(clicks, 0);
  world.Click({200, 200});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(probe.completions, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Hears what the pointer system says about its press when it ends.
class ReleaseProbe : public Component, public IPointerUpHandler {
 public:
  void OnPointerUp(const PointerEventData& eventData) override {
    releases.push_back(eventData.gestureRecognized);
  }
  std::vector<bool> releases;
};

// A press that became a pan is known as one at its release, so whatever was pressed can tell a
// drag across it from a tap on it.
TEST(PanGestureTest, TheReleaseOfAPressThatPannedSaysSo) {
  struct Case {
    const char* name;
    bool withPan;
    std::vector<glm::vec2> moves;
    glm::vec2 release;
    bool recognized;
  };
  const Case cases[] = {
      {"tap", true, {}, {100, 100}, false},
      {"moved below the threshold", true, {{105, 100}, {110, 100}}, {110, 100}, false},
      {"released far without moving", true, {}, {160, 100}, false},
      {"panned", true, {{110, 100}, {125, 100}}, {125, 100}, true},
      {"panned and came back", true, {{130, 100}, {101, 100}}, {100, 100}, true},
      {"no recogniser", false, {{130, 100}}, {130, 100}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessWorld world;
    Screen::SetDpi(96);
    SceneObject* canvas = testing::MakeCanvas("canvas");
    auto* probe =
        testing::MakeImage("target", canvas, {0, 0}, {400, 400})->AddComponent<ReleaseProbe>();
    std::optional<PanProbe> pan;
    if (c.withPan) pan.emplace(0.5f);
    world.PointerDown({100, 100});
    for (const glm::vec2 move : c.moves) world.PointerMove(move);
    world.PointerUp(c.release);
    EXPECT_EQ(probe->releases, std::vector<bool>{c.recognized});
    // The next press starts afresh.
    world.Click({100, 100});
    EXPECT_EQ(probe->releases.back(), false);
  }
}

}  // namespace
}  // namespace engine
