// The player's hand moves once a frame, in the order its plays ask, and what a player can tap
// is judged by the block as it stands when the tap is made.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/backend/headless/headless_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/common/string_extensions.h"
#include "game/player/play.h"
#include "game/player/player.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/testing/game_starter.h"
#include "game/testing/game_test_world.h"
#include "game/testing/headless_player.h"

namespace {

// A hand on its own, with plays written for the test.
struct Moves {
  Hand hand;
  std::vector<HandMove::Kind> made;
  int frames = 0;

  Play TapTwice(glm::vec2 at) {
    co_await hand.Press(at);
    co_await hand.Release(at);
    co_await hand.Press(at);
    co_await hand.Release(at);
    co_return true;
  }
  Play WatchThenGiveUp() {
    co_await hand.Watch();
    co_return false;
  }
  Play Nested(bool& second) {
    const bool first = co_await TapTwice({1, 2});
    second = co_await WatchThenGiveUp();
    co_return first;
  }
  Play NoMove() { co_return true; }

  // Plays to the end, a move a frame; what it ended with.
  bool Run(Play play) {
    hand.Begin(std::move(play));
    HandMove move;
    while (hand.Next(move)) {
      made.push_back(move.kind);
      ++frames;
    }
    return hand.Result();
  }
};

using Kind = HandMove::Kind;

TEST(PlayTest, APlayMakesOneMoveAFrameThroughThePlaysItAwaits) {
  Moves moves;
  bool second = true;
  EXPECT_TRUE(moves.Run(moves.Nested(second)));
  EXPECT_FALSE(second);
  const std::vector<Kind> expected = {Kind::Press, Kind::Release, Kind::Press, Kind::Release,
                                      Kind::Watch};
  EXPECT_EQ(moves.made, expected);
  EXPECT_FALSE(moves.hand.Playing());
}

TEST(PlayTest, APlayWithNoMoveEndsAtItsFirstTurnAndAStoppedOneMovesNoMore) {
  Moves moves;
  EXPECT_TRUE(moves.Run(moves.NoMove()));
  EXPECT_EQ(moves.frames, 0);

  moves.hand.Begin(moves.TapTwice({0, 0}));
  HandMove move;
  ASSERT_TRUE(moves.hand.Next(move));
  EXPECT_EQ(move.kind, Kind::Press);
  moves.hand.Stop();
  EXPECT_FALSE(moves.hand.Playing());
  EXPECT_FALSE(moves.hand.Next(move));
  EXPECT_FALSE(moves.hand.Result());
}

class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() { world.Step(); }

  GameTestWorld test;
  engine::HeadlessWorld& world = test.world();
};

// A tap judges the block as it stands: a cube whose only open face was against a cube cleared
// since the last look can be tapped through that face.
TEST_F(PlayerTest, ATapSeesTheFacesAClearedPairHasOpened) {
  Game* game = StartGame(world, {"StandardGame"});
  ASSERT_NE(game, nullptr);
  HeadlessPlayer hand(world);
  HeadlessPlayer freshEyes(world);
  // Pairs cleared until one leaves open a face of a cube that showed no face before.
  std::vector<Cube*> opened;
  for (int pair = 0; pair < 40 && opened.empty(); ++pair) {
    const std::vector<Cube*> before = freshEyes.VisibleCubes();
    Cube* first = nullptr;
    Cube* second = nullptr;
    ASSERT_TRUE(hand.FindVisiblePair(first, second));
    const glm::vec3 cleared[] = {first->transform().localPosition(),
                                 second->transform().localPosition()};
    ASSERT_TRUE(hand.Tap(*first));
    ASSERT_TRUE(hand.Tap(*second));
    world.RunFor(1.0f);
    for (Cube* cube : freshEyes.VisibleCubes()) {
      const bool against = std::any_of(std::begin(cleared), std::end(cleared), [&](glm::vec3 p) {
        return std::abs(glm::distance(cube->transform().localPosition(), p) - 1.0f) < 0.01f;
      });
      if (against && std::find(before.begin(), before.end(), cube) == before.end())
        opened.push_back(cube);
    }
  }
  ASSERT_FALSE(opened.empty()) << "no pair cleared opened a cube behind it";
  for (Cube* cube : opened) EXPECT_TRUE(hand.Tap(*cube));
}

// Cubes still flying to their places are no pair to aim at; once they rest, they are.
TEST_F(PlayerTest, APairIsLookedForAmongCubesAtRest) {
  GameType* type = GameType::Find("StandardGame");
  ASSERT_NE(type, nullptr);
  engine::PreferenceStore::SetString(StringExtensions::SplitCamelCase(type->name), "Played");
  Game* game = type->CreateGameInstance();
  ASSERT_NE(game, nullptr);
  game->CreateGame(type);
  HeadlessPlayer hand(world);
  Cube* first = nullptr;
  Cube* second = nullptr;
  int framesWithAFlyingPair = 0;
  int framesInFlight = 0;
  for (int frame = 0; frame < 600 && !(first && !first->IsFlyingIn()); ++frame) {
    world.Step();
    const GameBlock& block = *game->gameBlock();
    const bool flying = std::any_of(block.cubes.begin(), block.cubes.end(),
                                    [](const Cube* c) { return c->IsFlyingIn(); });
    if (flying) ++framesInFlight;
    first = second = nullptr;
    if (hand.FindVisiblePair(first, second) && (first->IsFlyingIn() || second->IsFlyingIn()))
      ++framesWithAFlyingPair;
  }
  EXPECT_GT(framesInFlight, 0);
  EXPECT_EQ(framesWithAFlyingPair, 0);
  ASSERT_NE(first, nullptr) << "no pair shows once the block has flown in";
}

}  // namespace
