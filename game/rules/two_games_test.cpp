// Two games side by side, each in a World of its own with its own screens, collection and bank,
// their frames interleaved: neither sees what the other does.

#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/headless/headless_world.h"
#include "engine/scene/world.h"
#include "game/collection/compendium.h"
#include "game/economy/bank.h"
#include "game/persistence/collected_item.h"
#include "game/rules/game.h"
#include "game/rules/points_game.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_test_world.h"
#include "game/testing/headless_player.h"
#include "game/testing/screen_driver.h"

namespace {

using State = UIManager::State;

// One player at one game: its World, its screens and its hands.
struct Table {
  GameTestWorld test;
  ScreenDriver driver{test.world()};
  HeadlessPlayer hands{test.world()};

  engine::HeadlessWorld& world() { return test.world(); }
};

// What a table's player owns, read in its own World.
struct Holdings {
  int coins = 0;
  int fragments = 0;
  std::vector<CollectedItem> collection;
  bool operator==(const Holdings&) const = default;
};

Holdings HoldingsAt(Table& table) {
  const engine::World::Use use(table.world());
  return {Bank::coinsAmount(), Bank::fragmentsAmount(), Compendium::collectionList()};
}

std::int64_t ScoreAt(Table& table) {
  const engine::World::Use use(table.world());
  const auto* game = dynamic_cast<const PointsGame*>(Game::current());
  return game ? game->totalScore() : -1;
}

// Plays the table's game to the game-over choices, a pair or a window at a time, with a frame of
// `other` after each.
void PlayToTheChoices(Table& table, Table& other) {
  for (;;) {
    bool tapped = false;
    {
      const engine::World::Use use(table.world());
      if (UIManager::GetState() != State::gameInProgress) break;
      tapped = table.hands.TapNextPair();
    }
    other.world().Step();
    if (!tapped) break;
  }
  const engine::World::Use use(table.world());
  ASSERT_TRUE(table.driver.WaitForState(State::pointsGameWon));
  table.world().RunFor(2.5f);
  ASSERT_TRUE(table.driver.Tap("PointsWonContinue"));
  for (int window = 0; window < 3 && UIManager::GetState() != State::gameOverChoices; ++window) {
    table.driver.WaitForState(State::gameOverChoices, 1);
    if (UIManager::GetState() == State::hiScore) table.driver.Tap("HiScoreGameWindow");
    table.driver.WaitForState(State::gameOverChoices, 8);
  }
  ASSERT_EQ(UIManager::GetState(), State::gameOverChoices);
}

TEST(TwoGamesTest, TwoGamesSideBySideKeepTheirOwnCollectionBankAndScreens) {
  Table first;
  Table second;
  for (Table* table : {&first, &second}) {
    const engine::World::Use use(table->world());
    table->world().Step();
    ASSERT_TRUE(table->driver.StartThroughMenus({"StandardGame"}));
    ASSERT_NE(Game::current(), nullptr);
  }
  {
    const engine::World::Use use(first.world());
    const Game* firstGame = Game::current();
    const engine::World::Use other(second.world());
    EXPECT_NE(Game::current(), firstGame);
  }

  const Holdings secondBefore = HoldingsAt(second);
  const Holdings firstBefore = HoldingsAt(first);
  PlayToTheChoices(first, second);
  EXPECT_GT(ScoreAt(first), 0);
  EXPECT_NE(HoldingsAt(first), firstBefore) << "the first game earned nothing";
  EXPECT_EQ(HoldingsAt(second), secondBefore) << "the second table got the first one's winnings";
  EXPECT_EQ(ScoreAt(second), 0);
  {
    const engine::World::Use use(second.world());
    EXPECT_EQ(UIManager::GetState(), State::gameInProgress);
  }

  const Holdings firstAfter = HoldingsAt(first);
  PlayToTheChoices(second, first);
  EXPECT_GT(ScoreAt(second), 0);
  EXPECT_EQ(HoldingsAt(first), firstAfter) << "the first table got the second one's winnings";
  const engine::World::Use use(first.world());
  EXPECT_EQ(UIManager::GetState(), State::gameOverChoices);
}

}  // namespace
