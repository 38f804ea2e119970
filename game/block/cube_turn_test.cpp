// A cube's turn over: an eased half turn about its own vertical axis, a turn begun during
// another going on to the next half turn, and a cube given back to the pool mid-turn standing
// upright and still.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/backend/headless/headless_world.h"
#include "engine/scene/transform.h"
#include "game/block/cube.h"
#include "game/block/cubes_collection.h"
#include "game/block/game_block.h"
#include "game/rules/game.h"
#include "game/testing/game_starter.h"
#include "game/testing/game_test_world.h"

namespace {

constexpr float kFrame = 1.0f / 64.0f;

// The cube's turn about the vertical axis, in degrees from 0 to 360.
float TurnDegrees(const Cube& cube) {
  const glm::quat r = cube.transform().localRotation();
  const float degrees = glm::degrees(2.0f * std::atan2(r.y, r.w));
  return std::fmod(degrees + 720.0f, 360.0f);
}

class CubeTurnTest : public ::testing::Test {
 protected:
  CubeTurnTest() : test(GameTestWorld::ShippedAssets(), kFrame) {
    test.world().Step();
    Game* game = StartGame(test.world(), {"StandardGame"});
    cube = game ? game->gameBlock()->cubes.front().Get() : nullptr;
  }

  void Run(float seconds) {
    for (int frame = 0; frame < static_cast<int>(std::lround(seconds / kFrame)); ++frame)
      test.world().Step();
  }

  GameTestWorld test;
  Cube* cube = nullptr;
};

TEST_F(CubeTurnTest, TurnsHalfWayRoundEasedOut) {
  ASSERT_NE(cube, nullptr);
  ASSERT_FLOAT_EQ(TurnDegrees(*cube), 0.0f);
  cube->TurnOver();
  EXPECT_TRUE(cube->IsTurning());
  Run(Cube::kTurnDuration / 2);
  // Eased out: past the middle of the turn at half its time.
  EXPECT_GT(TurnDegrees(*cube), 90.0f);
  EXPECT_LT(TurnDegrees(*cube), 180.0f);
  Run(Cube::kTurnDuration);
  EXPECT_FALSE(cube->IsTurning());
  EXPECT_NEAR(TurnDegrees(*cube), 180.0f, 0.01f);
  // The only change is the turn: the cube neither moves nor grows.
  EXPECT_EQ(cube->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(CubeTurnTest, ATurnBegunDuringAnotherEndsAtTheNextHalfTurn) {
  ASSERT_NE(cube, nullptr);
  cube->TurnOver();
  Run(Cube::kTurnDuration / 4);
  const float before = TurnDegrees(*cube);
  cube->TurnOver();
  test.world().Step();
  // It goes on the same way round from where it stood.
  EXPECT_GT(TurnDegrees(*cube), before);
  Run(2 * Cube::kTurnDuration);
  EXPECT_FALSE(cube->IsTurning());
  EXPECT_NEAR(std::abs(cube->transform().localRotation().w), 1.0f, 1e-4f);
}

TEST_F(CubeTurnTest, ACubeGivenBackMidTurnStandsUprightAndStill) {
  ASSERT_NE(cube, nullptr);
  cube->TurnOver();
  Run(Cube::kTurnDuration / 2);
  CubesCollection::Instance()->ReturnToPool(cube);
  EXPECT_FALSE(cube->IsTurning());
  EXPECT_EQ(cube->transform().localRotation(), glm::quat(1, 0, 0, 0));
  Run(Cube::kTurnDuration);
  EXPECT_EQ(cube->transform().localRotation(), glm::quat(1, 0, 0, 0));
}

}  // namespace
