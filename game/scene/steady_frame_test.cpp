// A frame of play in which nothing new happens makes no heap allocation: everything a game
// needs frame by frame (pools, tweens, task slots, containers) is made before play.

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/backend/headless/headless_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/transform.h"
#include "engine/testing/alloc_counter.h"
#include "engine/time/game_time.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/common/string_extensions.h"
#include "game/rules/cube_builder.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/rules/picture_search.h"
#include "game/testing/game_test_world.h"

namespace {

constexpr int kMeasuredFrames = 120;

struct SteadyCase {
  const char* name;
  const char* gameType;
  // Brings the game into the state to measure; whatever it allocates is not counted.
  std::function<void(engine::HeadlessWorld&, GameBlock&)> arrange;
  // One frame of that state.
  std::function<void(engine::HeadlessWorld&, int frame)> frame;
  // That the measured frames did what the case is about.
  std::function<void(const GameBlock&, const glm::quat& turnBefore)> witness;
};

void Idle(engine::HeadlessWorld& world, int) {
  world.Step();
}

void Nothing(engine::HeadlessWorld&, GameBlock&) {}

void InPlay(const GameBlock& block, const glm::quat&) {
  EXPECT_FALSE(block.cubes.empty());
}

void StillSelected(const GameBlock& block, const glm::quat&) {
  ASSERT_EQ(block.selectedCubes.size(), 1u);
  EXPECT_NE(block.selectedCubes.front()->transform().localScale(), glm::vec3(1.0f));
}

void Turned(const GameBlock& block, const glm::quat& before) {
  EXPECT_NE(block.cubesHolder->rotation(), before);
}

void SelectACube(engine::HeadlessWorld& world, GameBlock& block) {
  for (Cube* cube : block.cubes) {
    if (auto point = engine::HeadlessWorld::TapPointOf(cube->sceneObject())) {
      world.Click(*point);
      if (!block.selectedCubes.empty()) return;
    }
  }
}

// Two cubes of different designs tapped: the frames measured see both shake and settle.
void TapAWrongPair(engine::HeadlessWorld& world, GameBlock& block) {
  const Cube* first = nullptr;
  for (Cube* cube : block.cubes) {
    if (first && cube->Matches(*first)) continue;
    const auto point = engine::HeadlessWorld::TapPointOf(cube->sceneObject());
    if (!point) continue;
    world.Click(*point);
    if (!first) {
      first = Game::current()->selectedCube();
    } else if (!Game::current()->selectedCube()) {
      return;
    }
  }
}

void ShookAndSettled(const GameBlock& block, const glm::quat&) {
  const auto* game = dynamic_cast<const PointsGame*>(Game::current());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->score(), -PointsGame::kWrongPairPenalty);
  for (const Cube* cube : block.cubes) EXPECT_FALSE(cube->IsShaking());
}

// Two cubes of different designs turned up in a face-down game: the frames measured see the
// turns over, the pair on show and its turn-down.
void TurnUpAWrongPair(engine::HeadlessWorld& world, GameBlock& block) {
  const auto* game = dynamic_cast<const PictureSearch*>(Game::current());
  if (!game) return;
  for (Cube* cube : block.cubes) {
    const Cube* first = game->selectedCube();
    if (first && cube->Matches(*first)) continue;
    if (const auto point = engine::HeadlessWorld::TapPointOf(cube->sceneObject()))
      world.Click(*point);
    if (game->revealedCubes.size() == 2) return;
  }
}

void TurnedBackDown(const GameBlock& block, const glm::quat&) {
  const auto* game = dynamic_cast<const PictureSearch*>(Game::current());
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->revealedCubes.empty());
  EXPECT_EQ(game->score(), -PointsGame::kWrongPairPenalty);
  for (const Cube* cube : block.cubes) EXPECT_FALSE(game->IsFaceUp(*cube));
}

// Half a second before a Cube Builder batch is due: the measured frames show it and fly it in.
void BeforeABatch(engine::HeadlessWorld& world, GameBlock&) {
  auto* game = static_cast<CubeBuilder*>(Game::current());
  while (engine::Time::time() < game->nextInsertionTime() - 0.5f) world.Step();
}

void BatchShown(const GameBlock&, const glm::quat&) {
  const auto* game = static_cast<const CubeBuilder*>(Game::current());
  EXPECT_EQ(game->rounds(), 1);
  EXPECT_GE(game->activeFaceCubes().size(), 34u);
}

constexpr glm::vec2 kPanStart{100, 100};

void StartTurning(engine::HeadlessWorld& world, GameBlock&) {
  world.PointerDown(kPanStart);
  // The first turns find the pivots, the frames after that only move them.
  for (int i = 1; i <= 10; ++i) world.PointerMove(kPanStart + glm::vec2(4.0f * i, 2.0f * i));
}

void KeepTurning(engine::HeadlessWorld& world, int frame) {
  world.PointerMove(kPanStart + glm::vec2(40.0f + static_cast<float>(frame % 20), 20.0f));
}

class SteadyFrameTest : public ::testing::TestWithParam<SteadyCase> {};

TEST_P(SteadyFrameTest, MakesNoHeapAllocation) {
  const SteadyCase& c = GetParam();
  GameTestWorld test;
  engine::HeadlessWorld& world = test.world();
  world.Step();
  GameType* type = GameType::Find(c.gameType);
  ASSERT_NE(type, nullptr);
  engine::PreferenceStore::SetString(StringExtensions::SplitCamelCase(type->name), "Played");
  Game* game = type->CreateGameInstance();
  ASSERT_NE(game, nullptr);
  game->CreateGame(type);
  world.RunFor(type->assembleDuration + 0.5f);
  c.arrange(world, *game->gameBlock());
  // A frame for the arrangement's own one-off work (first use of a pool slot and the like).
  c.frame(world, 0);

  const GameBlock& block = *game->gameBlock();
  const glm::quat turnBefore = block.cubesHolder->rotation();

  const engine::AllocationCounter allocations;
  for (int frame = 1; frame <= kMeasuredFrames; ++frame) c.frame(world, frame);
  const std::uint64_t made = allocations.count();
  EXPECT_EQ(made, 0u);
  c.witness(block, turnBefore);
}

// The counter is linked into this binary and sees what the frame would make.
TEST(AllocationCounterTest, SeesEveryAllocationOfThisThread) {
  const engine::AllocationCounter allocations;
  int* volatile sink = new int(7);
  delete sink;
  EXPECT_EQ(allocations.count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Play, SteadyFrameTest,
    ::testing::Values(
        SteadyCase{"IdlePointsGame", "StandardGame", Nothing, Idle, InPlay},
        SteadyCase{"IdleTimedGame", "LimitedTimeGame", Nothing, Idle, InPlay},
        SteadyCase{"IdleSpeedGame", "SpeedCube", Nothing, Idle, InPlay},
        // Its bar drains and is redrawn every frame.
        SteadyCase{"IdleMatchIt", "MatchIt", Nothing, Idle, InPlay},
        SteadyCase{"SelectedCubePulsing", "StandardGame", SelectACube, Idle, StillSelected},
        SteadyCase{"TurningTheBlock", "StandardGame", StartTurning, KeepTurning, Turned},
        SteadyCase{"WrongPairShaking", "StandardGame", TapAWrongPair, Idle, ShookAndSettled},
        SteadyCase{"WrongPairOnShowTurningDown", "PictureSearch", TurnUpAWrongPair, Idle,
                   TurnedBackDown},
        SteadyCase{"CubeBuilderBatch", "CubeBuilder", BeforeABatch, Idle, BatchShown}),
    [](const ::testing::TestParamInfo<SteadyCase>& param) {
      return std::string(param.param.name);
    });

}  // namespace
