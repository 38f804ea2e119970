// The screen manager's two stacks over a long session: the state history and the screens that
// windows disabled. A thousand games, played through the screens' own controls with a pause and
// a resume in each and every end window taken as it comes, leave both where they started.

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>

#include "engine/backend/headless/headless_world.h"
#include "engine/core/event.h"
#include "game/block/game_block.h"
#include "game/rules/game.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_test_world.h"
#include "game/testing/headless_player.h"
#include "game/testing/screen_driver.h"

namespace {

using State = UIManager::State;

constexpr int kGames = 1000;
// A score, so that a game can set a record and open the chest.
constexpr int kPairsTapped = 1;
// A standard game's block flies in for 2 seconds before it takes taps.
constexpr float kFlyIn = 2.25f;

struct Stacks {
  std::size_t history = 0;
  std::size_t disabled = 0;
  bool operator==(const Stacks&) const = default;
};

Stacks Now() {
  return {UIManager::states().size(), UIManager::disabledUIs().size()};
}

std::ostream& operator<<(std::ostream& out, const Stacks& stacks) {
  return out << "history " << stacks.history << ", disabled " << stacks.disabled;
}

class ScreenStacksTest : public ::testing::Test {
 protected:
  ScreenStacksTest() { world.Step(); }

  // A won game of the current type, from play to the game-over choices. One pair is tapped for a
  // score and the rest cleared at once: what is under test is the road through the screens.
  bool PlayToTheChoices() {
    if (!driver.Tap("GamePause") || !driver.WaitForState(State::gamePaused)) return false;
    if (!driver.Tap("PausedResume") || !driver.WaitForState(State::gameInProgress)) return false;
    if (player.ClearBlock(kPairsTapped) != kPairsTapped) return false;
    Game::current()->gameBlock()->ClearBlock();
    if (!driver.WaitForState(State::pointsGameWon)) return false;
    if (!driver.Tap("PointsWonContinue")) return false;
    for (int window = 0; window < 4 && UIManager::GetState() != State::gameOverChoices; ++window) {
      driver.WaitForState(State::gameOverChoices, 1);
      if (UIManager::GetState() == State::hiScore) driver.Tap("HiScoreGameWindow");
      driver.WaitForState(State::gameOverChoices, 8);
    }
    return UIManager::GetState() == State::gameOverChoices;
  }

  // Fewer frames for the same seconds of play: the windows' waits are what take the time.
  GameTestWorld test{GameTestWorld::ShippedAssets(), 1.0f / 10};
  engine::HeadlessWorld& world = test.world();
  ScreenDriver driver{world};
  HeadlessPlayer player{world};
};

TEST_F(ScreenStacksTest, AThousandGamesLeaveTheHistoryAndTheDisabledScreensWhereTheyStarted) {
  ASSERT_EQ(UIManager::GetState(), State::mainMenu);
  const Stacks atTheMenu = Now();
  int records = 0;
  int chests = 0;
  const engine::Subscription seen = UIManager::StateChanged().Add([&](State shown) {
    records += shown == State::hiScore ? 1 : 0;
    chests += shown == State::treasureChest ? 1 : 0;
  });
  for (int game = 0; game < kGames; ++game) {
    SCOPED_TRACE(game);
    // Every other game is played again from the choices; the rest start from the menu.
    if (game % 2 == 0) {
      ASSERT_TRUE(driver.StartThroughMenus({"StandardGame"}));
    } else {
      ASSERT_TRUE(driver.Tap("PlayAgain"));
      ASSERT_TRUE(driver.WaitForState(State::gameInProgress));
      world.RunFor(kFlyIn);
    }
    ASSERT_TRUE(PlayToTheChoices());
    if (game % 2 == 1) {
      ASSERT_TRUE(driver.Tap("GameOverMainMenu"));
      ASSERT_TRUE(driver.WaitForState(State::mainMenu));
      ASSERT_EQ(Now(), atTheMenu) << "back at the main menu";
    }
  }
  // The road went through the windows that stack over others, not only the shortest one.
  EXPECT_GT(records, 0);
  EXPECT_GT(chests, 0);
}

}  // namespace
