// The game's managers start every World where they started the first: their run state is a part
// of the World's runtime, so nothing the last World left in them is seen by the next.

#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/collection/compendium.h"
#include "game/rules/game.h"
#include "game/screens/play/selected_cube.h"
#include "game/screens/play/zoom_slider.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_starter.h"
#include "game/testing/game_test_world.h"

namespace {

TEST(NewWorldTest, ANewWorldFindsTheManagersAsTheFirstDid) {
  {
    GameTestWorld first;
    Game* game = StartGame(first.world(), {"StandardGame"});
    ASSERT_NE(game, nullptr);
    Compendium::AddItem(*game->gameBlock()->cubes.front(), 2);
    UIManager::SetState(UIManager::State::gamePaused);
    Game::LastGameWon() = true;
    ZoomSlider::zooming() = true;
    first.world().Step();
    ASSERT_NE(SelectedCube::Instance(), nullptr);
  }
  EXPECT_EQ(Game::current(), nullptr);
  EXPECT_EQ(SelectedCube::Instance(), nullptr);
  EXPECT_EQ(UIManager::Instance(), nullptr);
  GameTestWorld next;
  EXPECT_EQ(Game::current(), nullptr);
  EXPECT_FALSE(Game::LastGameWon());
  EXPECT_FALSE(ZoomSlider::zooming());
  EXPECT_TRUE(Compendium::collectionList().empty());
  EXPECT_EQ(UIManager::state(), UIManager::State::mainMenu);
}

}  // namespace
