// A frame with a screen or window up and nothing new happening makes no heap allocation: the
// screens write their labels into builders made before play, and their motions are pooled.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/backend/headless/headless_world.h"
#include "engine/testing/alloc_counter.h"
#include "game/economy/daily_bonus_manager.h"
#include "game/rules/game.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_test_world.h"
#include "game/testing/screen_driver.h"

namespace {

using State = UIManager::State;

constexpr int kMeasuredFrames = 120;
// Long enough for any window's entrance to have played.
constexpr float kSettle = 0.5f;
// Far more than the daily bonus's wait for the cloud record.
constexpr int kStartUpFrames = 600;

struct ScreenCase {
  const char* name;
  const char* gameType;  // none: the main menu, no game
  std::function<bool(ScreenDriver&)> open;
};

class ScreensSteadyFrameTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreensSteadyFrameTest, MakesNoHeapAllocation) {
  const ScreenCase& c = GetParam();
  GameTestWorld test;
  engine::HeadlessWorld& world = test.world();
  world.Step();
  ScreenDriver driver(world);
  if (c.gameType) {
    ASSERT_TRUE(driver.StartThroughMenus({c.gameType}));
  }
  ASSERT_TRUE(c.open(driver));
  world.RunFor(kSettle);
  // The start-up's one-time work (the daily bonus, after its wait for the cloud record) is over
  // before the frames are steady.
  for (int frame = 0; frame < kStartUpFrames && DailyBonusManager::startUpPending(); ++frame)
    world.Step();
  ASSERT_FALSE(DailyBonusManager::startUpPending());
  const State state = UIManager::GetState();

  const engine::AllocationCounter allocations;
  world.Steps(kMeasuredFrames);
  const std::uint64_t made = allocations.count();
  EXPECT_EQ(made, 0u);
  EXPECT_EQ(UIManager::GetState(), state);
}

bool Tap(ScreenDriver& driver, const char* name) {
  return driver.Tap(name);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreensSteadyFrameTest,
    ::testing::Values(ScreenCase{"MainMenu", nullptr, [](ScreenDriver&) { return true; }},
                      ScreenCase{"ChooseGame", nullptr,
                                 [](ScreenDriver& d) { return Tap(d, "MainMenuPlay"); }},
                      ScreenCase{"Options", nullptr,
                                 [](ScreenDriver& d) {
                                   return Tap(d, "MainMenuPlay") &&
                                          Tap(d, "ChooseGame_StandardGame");
                                 }},
                      ScreenCase{"SettingsOverTheMenu", nullptr,
                                 [](ScreenDriver& d) { return Tap(d, "MainMenuSettings"); }},
                      ScreenCase{"TimedGamePaused", "LimitedTimeGame",
                                 [](ScreenDriver& d) { return Tap(d, "GamePause"); }},
                      ScreenCase{"SpeedGameWithSettings", "SpeedCube",
                                 [](ScreenDriver& d) { return Tap(d, "GameSettings"); }},
                      ScreenCase{"RestartQuestion", "SpeedCube",
                                 [](ScreenDriver& d) { return Tap(d, "GameRestart"); }},
                      ScreenCase{"Instructions", "StandardGame",
                                 [](ScreenDriver& d) { return Tap(d, "GameInstructions"); }}),
    [](const ::testing::TestParamInfo<ScreenCase>& param) {
      return std::string(param.param.name);
    });

}  // namespace
