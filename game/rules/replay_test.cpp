// A game started with a fixed seed and fed the same taps ends the same way: on a fresh runtime
// of this build, and in every later build. The record of what happened (each tapped cube's
// design and place, the score after each tap, the end) is hashed, and the hash is kept here:
// a change that alters play, however slightly, shows as a new hash, to be looked at and then
// taken on purpose.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_world.h"
#include "engine/random/random.h"
#include "engine/scene/transform.h"
#include "engine/time/game_time.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/rules/cube_builder.h"
#include "game/rules/match_it.h"
#include "game/rules/points_game.h"
#include "game/screens/ui_manager.h"
#include "game/testing/cube_builder_player.h"
#include "game/testing/game_starter.h"
#include "game/testing/game_test_world.h"
#include "game/testing/headless_player.h"
#include "game/testing/match_it_player.h"
#include "game/testing/picture_search_player.h"

namespace {

constexpr std::uint32_t kSeed = 0x5EED1234;

// FNV-1a over whole numbers only, so the hash does not depend on how floats print.
class RecordHash {
 public:
  void Add(std::int64_t value) {
    for (int byte = 0; byte < 8; ++byte) {
      hash_ ^= static_cast<std::uint64_t>(value >> (8 * byte)) & 0xFF;
      hash_ *= 0x100000001B3ull;
    }
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

struct Replay {
  std::uint64_t hash = 0;
  int taps = 0;
  std::int64_t score = 0;
  std::uint64_t frames = 0;
  UIManager::State end = UIManager::State::undefined;
  bool operator==(const Replay&) const = default;
};

// How a bot plays the game to its end; the number of taps or turns it made, as it counts them.
using PlayToEnd = int (*)(engine::HeadlessWorld& world, PointsGame& game);

int ClearPairs(engine::HeadlessWorld& world, PointsGame&) {
  return HeadlessPlayer(world).ClearBlock();
}

int ClearFromMemory(engine::HeadlessWorld& world, PointsGame&) {
  return PictureSearchPlayer(world).ClearBlock();
}

// Only the target may be matched: passes where it does not show, and the bar's run-outs.
int PlayTargets(engine::HeadlessWorld& world, PointsGame&) {
  const MatchItPlayer::Outcome outcome = MatchItPlayer(world).Play();
  return outcome.pairsTapped * 1000000 + outcome.passesUsed * 1000 + outcome.targetsWaitedOut;
}

int BuildTheBlock(engine::HeadlessWorld& world, PointsGame& game) {
  CubeBuilderPlayer player(world, static_cast<CubeBuilder&>(game));
  return player.PlayToEnd().pairsTapped;
}

// A game type, the bot that plays it, and the record of its seeded game as this build plays it.
struct ReplayCase {
  const char* gameType;
  PlayToEnd play;
  int taps;
  std::uint64_t goldenHash;
};

Replay PlaySeededGame(const ReplayCase& c) {
  GameTestWorld test;
  test.world().Step();
  engine::Random::InitState(kSeed);
  auto* game = static_cast<PointsGame*>(StartGame(test.world(), {c.gameType}));
  if (!game) return {};
  RecordHash record;
  Replay replay;
  auto taps = Cube::OnClicked.Add([&](Cube* cube) {
    ++replay.taps;
    record.Add(cube->textureIndex());
    // The place in half units of the block's grid.
    const glm::vec3 place = cube->transform().localPosition() * 2.0f;
    for (int axis = 0; axis < 3; ++axis) record.Add(std::lround(place[axis]));
  });
  auto scores = PointsGame::OnScoreUpdated.Add([&](std::int64_t score) { record.Add(score); });
  auto targets = MatchIt::CubeToMatchSelected.Add([&](Cube* target) {
    if (target) record.Add(target->textureIndex());
  });
  record.Add(c.play(test.world(), *game));
  test.world().Step();
  replay.score = game->score();
  replay.frames = engine::Time::frameCount();
  record.Add(replay.score);
  record.Add(game->collectionBonus());
  replay.end = UIManager::GetState();
  record.Add(static_cast<std::int64_t>(replay.end));
  record.Add(static_cast<std::int64_t>(replay.frames));
  replay.hash = record.value();
  return replay;
}

class ReplayTest : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayTest, ASeededGamePlaysTheSameOnAFreshRuntimeAndInEveryBuild) {
  const ReplayCase& c = GetParam();
  const Replay first = PlaySeededGame(c);
  EXPECT_EQ(first.taps, c.taps);
  EXPECT_EQ(first.end, UIManager::State::pointsGameWon);
  EXPECT_EQ(PlaySeededGame(c), first);
  EXPECT_EQ(first.hash, c.goldenHash)
      << "play changed: " << first.taps << " taps, score " << first.score << " after "
      << first.frames << " frames; hash 0x" << std::hex << first.hash;
}

INSTANTIATE_TEST_SUITE_P(
    GameTypes, ReplayTest,
    ::testing::Values(ReplayCase{"StandardGame", ClearPairs, 216, 0x3713e6ab1d909ec1},
                      ReplayCase{"PictureSearch", ClearFromMemory, 92, 0xfad358f9f7a9417c},
                      ReplayCase{"MatchIt", PlayTargets, 56, 0x9cc2500f4d5c261f},
                      ReplayCase{"CubeBuilder", BuildTheBlock, 424, 0x0ff1be581ccbe39d}),
    [](const ::testing::TestParamInfo<ReplayCase>& param) { return param.param.gameType; });

}  // namespace
