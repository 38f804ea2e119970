// A wrong pair shows without a sound: both cubes sway a little from side to side on the screen,
// flash red, and come back to where they stood, unflashed, in every kind of game that has wrong
// pairs. A shake never leaves a cube off its place, also when the block is rebuilt or the pair
// matched mid-shake.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/rules/picture_search.h"
#include "game/rules/points_game.h"
#include "game/testing/game_starter.h"
#include "game/testing/game_test_world.h"
#include "game/testing/headless_player.h"

namespace {

constexpr float kFrame = 1.0f / 64.0f;

// What a player sees of one cube: where its centre is on the screen and how wide it shows.
struct OnScreen {
  glm::vec2 centre;
  float width;
};

OnScreen Seen(const Cube& cube) {
  const engine::Camera& camera = *engine::Camera::main();
  const glm::vec3 centre = cube.transform().position();
  const float halfWidth = 0.5f * cube.transform().lossyScale().x;
  const glm::vec3 side = camera.transform().right() * halfWidth;
  const glm::vec3 middle = camera.WorldToScreenPoint(centre);
  const glm::vec3 edge = camera.WorldToScreenPoint(centre + side);
  return {glm::vec2(middle), 2.0f * glm::distance(glm::vec2(middle), glm::vec2(edge))};
}

// How far a cube strayed on the screen while it was watched, in widths of the cube, and the
// most of it a flash covered.
struct Stray {
  float sideways = 0;
  float upDown = 0;
  float flash = 0;
  glm::vec3 flashColor{0.0f};
};

const glm::vec4& OverlayOf(const Cube& cube) {
  return cube.sceneObject().GetComponent<engine::MeshRenderer>()->overlay();
}

class WrongPairShakeTest : public ::testing::TestWithParam<const char*> {
 protected:
  WrongPairShakeTest() : test(GameTestWorld::ShippedAssets(), kFrame) {
    test.world().Step();
    game = StartGame(test.world(), {GetParam()});
  }

  // Two cubes of different designs that the player can tap as the block stands.
  bool FindWrongPair(Cube*& first, Cube*& second) {
    const std::vector<Cube*> visible = player.VisibleCubes();
    for (Cube* a : visible)
      for (Cube* b : visible)
        if (!a->Matches(*b)) {
          first = a;
          second = b;
          return true;
        }
    return false;
  }

  // Runs `seconds`, noting the farthest each cube gets from where it was seen first.
  std::vector<Stray> Watch(const std::vector<Cube*>& cubes, float seconds) {
    std::vector<OnScreen> rest;
    for (const Cube* cube : cubes) rest.push_back(Seen(*cube));
    std::vector<Stray> strays(cubes.size());
    for (int frame = 0; frame < static_cast<int>(std::lround(seconds / kFrame)); ++frame) {
      test.world().Step();
      for (std::size_t i = 0; i < cubes.size(); ++i) {
        const glm::vec2 moved = (Seen(*cubes[i]).centre - rest[i].centre) / rest[i].width;
        strays[i].sideways = std::max(strays[i].sideways, std::abs(moved.x));
        strays[i].upDown = std::max(strays[i].upDown, std::abs(moved.y));
        const glm::vec4& overlay = OverlayOf(*cubes[i]);
        if (overlay.a > strays[i].flash) {
          strays[i].flash = overlay.a;
          strays[i].flashColor = glm::vec3(overlay);
        }
      }
    }
    return strays;
  }

  GameTestWorld test;
  Game* game = nullptr;
  HeadlessPlayer player{test.world()};
};

TEST_P(WrongPairShakeTest, BothCubesSwaySidewaysAndComeBackToTheirPlaces) {
  ASSERT_NE(game, nullptr);
  Cube* first = nullptr;
  Cube* second = nullptr;
  ASSERT_TRUE(FindWrongPair(first, second));
  const glm::vec3 firstPlace = first->transform().localPosition();
  const glm::vec3 secondPlace = second->transform().localPosition();
  const std::size_t cubesBefore = game->gameBlock()->cubes.size();

  ASSERT_TRUE(player.Tap(*first));
  ASSERT_TRUE(player.Tap(*second));
  // A face-down game shows the pair for its second first; the shake comes with the turn-down.
  const bool faceDown = dynamic_cast<PictureSearch*>(game) != nullptr;
  if (faceDown) test.world().RunFor(PictureSearch::kWrongPairShowSeconds - kFrame);
  const std::vector<Stray> strays = Watch({first, second}, 1.0f);

  for (const Stray& stray : strays) {
    // Plain to see (a tenth of the cube's width), gentle (it stays well inside its place, a
    // quarter of its width at most) and across the screen only.
    EXPECT_GT(stray.sideways, 0.1f);
    EXPECT_LT(stray.sideways, 0.25f);
    EXPECT_LT(stray.upDown, 0.02f);
    // A red flash (the warning colour, #FF4D6D) over a good part of the cube, and never so
    // much that its design is lost.
    EXPECT_GE(stray.flash, 0.3f);
    EXPECT_LE(stray.flash, 0.6f);
    EXPECT_NEAR(stray.flashColor.r, 1.0f, 0.01f);
    EXPECT_NEAR(stray.flashColor.g, 0x4D / 255.0f, 0.01f);
    EXPECT_NEAR(stray.flashColor.b, 0x6D / 255.0f, 0.01f);
  }
  EXPECT_EQ(OverlayOf(*first).a, 0.0f);
  EXPECT_EQ(OverlayOf(*second).a, 0.0f);
  EXPECT_FALSE(first->IsShaking());
  EXPECT_FALSE(second->IsShaking());
  EXPECT_EQ(first->transform().localPosition(), firstPlace);
  EXPECT_EQ(second->transform().localPosition(), secondPlace);
  // Shown, not taken: both stay in play, and the pair cost what a wrong pair costs.
  EXPECT_EQ(game->gameBlock()->cubes.size(), cubesBefore);
  EXPECT_EQ(game->selectedCube(), nullptr);
  EXPECT_EQ(static_cast<PointsGame*>(game)->score(), -PointsGame::kWrongPairPenalty);
}

// A restart while a wrong pair shakes gives the cubes back mid-sway; the new block's cubes all
// fly to their own places.
TEST_P(WrongPairShakeTest, ARestartMidShakeLeavesEveryCubeOnItsPlace) {
  ASSERT_NE(game, nullptr);
  Cube* first = nullptr;
  Cube* second = nullptr;
  ASSERT_TRUE(FindWrongPair(first, second));
  ASSERT_TRUE(player.Tap(*first));
  ASSERT_TRUE(player.Tap(*second));
  if (dynamic_cast<PictureSearch*>(game)) test.world().RunFor(PictureSearch::kWrongPairShowSeconds);
  test.world().RunFor(Cube::kShakeDuration / 3);
  ASSERT_TRUE(first->IsShaking() || second->IsShaking());

  game->RestartGame();
  test.world().RunFor(game->gameType()->assembleDuration + 0.5f);
  const GameBlock& block = *game->gameBlock();
  const std::vector<glm::vec3>& places = block.cubePositions.cubePositions;
  // An even block's cubes stand half a cube off its grid.
  const glm::vec3 offset = block.isOddNumberBlock ? glm::vec3(0.0f) : GameBlock::CUBE_OFFSET;
  for (const Cube* cube : block.cubes) {
    EXPECT_FALSE(cube->IsShaking());
    EXPECT_EQ(OverlayOf(*cube).a, 0.0f);
    const glm::vec3 at = cube->transform().localPosition() - offset;
    const bool onAPlace = std::any_of(places.begin(), places.end(), [&](const glm::vec3& place) {
      return glm::distance(place, at) < 1e-4f;
    });
    EXPECT_TRUE(onAPlace) << at.x << " " << at.y << " " << at.z;
  }
}

INSTANTIATE_TEST_SUITE_P(Games, WrongPairShakeTest,
                         ::testing::Values("StandardGame", "PictureSearch", "CubeBuilder"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           return std::string(param.param);
                         });

// A pair matched while one of its cubes still shakes: the cube breaks up and its twin, the other
// half of the wrong pair, comes back to its place.
TEST(WrongPairShakeMatchTest, ACubeMatchedMidShakeLeavesTheOtherOnItsPlace) {
  GameTestWorld test(GameTestWorld::ShippedAssets(), kFrame);
  test.world().Step();
  Game* game = StartGame(test.world(), {"StandardGame"});
  ASSERT_NE(game, nullptr);
  HeadlessPlayer player(test.world());
  Cube* a = nullptr;
  Cube* twin = nullptr;
  ASSERT_TRUE(player.FindVisiblePair(a, twin));
  const std::vector<Cube*> visible = player.VisibleCubes();
  const auto other =
      std::find_if(visible.begin(), visible.end(), [&](const Cube* c) { return !c->Matches(*a); });
  ASSERT_NE(other, visible.end());
  Cube* b = *other;
  const glm::vec3 bPlace = b->transform().localPosition();

  ASSERT_TRUE(player.Tap(*a));
  ASSERT_TRUE(player.Tap(*b));
  test.world().RunFor(Cube::kShakeDuration / 4);
  ASSERT_TRUE(a->IsShaking());
  ASSERT_TRUE(player.Tap(*a));
  ASSERT_TRUE(player.Tap(*twin));
  EXPECT_FALSE(a->sceneObject().activeSelf());
  EXPECT_FALSE(a->IsShaking());
  EXPECT_EQ(OverlayOf(*a).a, 0.0f);
  test.world().RunFor(Cube::kShakeDuration);
  EXPECT_EQ(OverlayOf(*b).a, 0.0f);
  EXPECT_EQ(b->transform().localPosition(), bPlace);
}

}  // namespace
