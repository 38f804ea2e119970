#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/render/animator.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// A chest: idle until opened, "open" plays once and settles in "opened"; "Close" from any state.
std::shared_ptr<AnimatorController> ChestController() {
  auto c = std::make_shared<AnimatorController>("Chest");
  c->AddState("idle");
  c->AddState("open", 0.5f);
  c->AddState("opened", 1.0f, true);
  c->AddState("close", 0.5f);
  c->AddTransition("idle", "open", "Open");
  c->AddTransition("open", "opened", "");
  c->AddTransition("opened", "open", "Shake");
  c->AddTransition("", "close", "Close");
  c->AddTransition("close", "open", "Open");
  return c;
}

Animator* MakeChest() {
  Animator* animator = SceneObject::Create("Chest")->AddComponent<Animator>();
  animator->SetController(ChestController());
  return animator;
}

// Frames stepped until the animator is in `state`; gives up after ten seconds of them.
int StepsUntil(HeadlessWorld& world, const Animator& animator, const char* state) {
  int frames = 0;
  while (!animator.IsInState(state) && frames < 600) {
    world.Step();
    ++frames;
  }
  return frames;
}

struct TriggerCase {
  const char* name;
  std::vector<std::string> triggers;  // set one a frame
  std::string expectedState;
};

class AnimatorTriggerTest : public testing::TestWithParam<TriggerCase> {};

TEST_P(AnimatorTriggerTest, TriggersMoveAlongAuthoredTransitions) {
  HeadlessWorld world;
  Animator* chest = MakeChest();
  for (const std::string& trigger : GetParam().triggers) {
    chest->SetTrigger(trigger);
    world.Step();
  }
  EXPECT_EQ(chest->currentStateName(), GetParam().expectedState);
}

INSTANTIATE_TEST_SUITE_P(
    Animator, AnimatorTriggerTest,
    testing::Values(TriggerCase{"StartsInFirstState", {}, "idle"},
                    TriggerCase{"OpenFromIdle", {"Open"}, "open"},
                    TriggerCase{"CloseFromAnyState", {"Open", "Close"}, "close"},
                    TriggerCase{"ReopenAfterClose", {"Close", "Open"}, "open"},
                    TriggerCase{"UnusedTriggerDoesNothing", {"Shake"}, "idle"}),
    [](const testing::TestParamInfo<TriggerCase>& param) { return param.param.name; });

TEST(AnimatorTest, TriggerWaitsUntilATransitionTakesItThenIsConsumed) {
  HeadlessWorld world;
  Animator* chest = MakeChest();
  chest->SetTrigger("Shake");  // idle has no Shake transition
  world.Step();
  EXPECT_TRUE(chest->IsTriggerSet("Shake"));
  chest->SetTrigger("Open");
  world.Step();
  EXPECT_EQ(chest->currentStateName(), "open");
  const int openFrames = StepsUntil(world, *chest, "opened");
  EXPECT_GE(openFrames, 29);  // "open" plays its half second through
  EXPECT_LE(openFrames, 31);
  world.Step();  // the waiting Shake is taken now, and only once
  EXPECT_EQ(chest->currentStateName(), "open");
  EXPECT_FALSE(chest->IsTriggerSet("Shake"));
  EXPECT_LE(StepsUntil(world, *chest, "opened"), 31);
  world.RunFor(2.0f);
  EXPECT_EQ(chest->currentStateName(), "opened");
}

TEST(AnimatorTest, PlayJumpsToAStateByNameOrLayerPath) {
  HeadlessWorld world;
  LogCapture log;
  Animator* chest = MakeChest();
  chest->Play("Base Layer.close", 0, 0.999f);
  EXPECT_TRUE(chest->IsInState("close"));
  EXPECT_FLOAT_EQ(chest->normalizedTime(), 0.999f);
  world.RunFor(1.0f);
  EXPECT_TRUE(chest->IsInState("Base Layer.close"));
  EXPECT_FLOAT_EQ(chest->normalizedTime(), 1.0f);  // a state that does not loop holds its end
  chest->Play("lid");
  EXPECT_EQ(chest->currentStateName(), "close");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state 'lid'"));
}

}  // namespace
}  // namespace engine
