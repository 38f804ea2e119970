// What is only changed in memory survives the app going away at any of the moments the
// platform tells it about.

#include <gtest/gtest.h>

#include <optional>

#include "engine/app/application.h"
#include "engine/testing/temp_folder.h"
#include "game/rules/game_type.h"
#include "game/testing/game_test_world.h"

namespace {

constexpr std::int64_t kDefaultLimit = 900000;
constexpr std::int64_t kLimitAfterAWin = 855000;

GameTestWorld::Options On(const engine::TempFolder& machine) {
  GameTestWorld::Options options;
  options.userFolder = machine.path();
  return options;
}

TEST(PreferenceFlusherTest, AValueChangedInMemoryIsKeptWhenTheAppMayBeLeaving) {
  struct Case {
    const char* name;
    std::optional<engine::LifecycleEvent> event;
    std::int64_t limitNextRun;
  };
  const Case cases[] = {
      {"quit", engine::LifecycleEvent::Quitting, kLimitAfterAWin},
      {"window closed", engine::LifecycleEvent::WindowClosed, kLimitAfterAWin},
      {"suspended", engine::LifecycleEvent::Suspending, kLimitAfterAWin},
      {"focus lost", engine::LifecycleEvent::FocusLost, kLimitAfterAWin},
      // The change itself does not save: without the moment the value is gone.
      {"killed", std::nullopt, kDefaultLimit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::TempFolder machine("lumarith-flush");
    {
      GameTestWorld run(On(machine));
      run.world().Step();
      GameType* type = GameType::Find("LimitedTimeGame");
      ASSERT_NE(type, nullptr);
      type->AmendTimeLimit(true);
      ASSERT_EQ(type->GetTimeLimitValue(), kLimitAfterAWin);
      if (c.event) engine::Application::Notify(*c.event);
      run.world().Step();
    }
    GameTestWorld nextRun(On(machine));
    EXPECT_EQ(GameType::Find("LimitedTimeGame")->GetTimeLimitValue(), c.limitNextRun);
  }
}

}  // namespace
