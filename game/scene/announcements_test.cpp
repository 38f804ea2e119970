// The effects of one of the game's decisions come in the order of the game's steps, whatever
// order their listeners attached in: the test looks at the block at the moment the sound of a
// decision plays, for taps a player makes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_log.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/rules/game.h"
#include "game/testing/game_starter.h"
#include "game/testing/game_test_world.h"
#include "game/testing/headless_player.h"

namespace {

class AnnouncementsTest : public ::testing::Test {
 protected:
  AnnouncementsTest() {
    world.world().Step();
    game = StartGame(world.world(), {"StandardGame"});
    block = game->gameBlock();
  }

  // Two visible cubes of one design, and a visible one of another.
  void FindVisible(Cube*& a, Cube*& b, Cube*& other) {
    HeadlessPlayer player(world.world());
    std::vector<Cube*> visible;
    for (Cube* cube : block->cubes)
      if (player.Tap(*cube)) {
        visible.push_back(cube);
        game->Deselect();
        world.world().Step();
      }
    for (Cube* x : visible)
      for (Cube* y : visible)
        if (x != y && x->Matches(*y)) {
          a = x;
          b = y;
        }
    for (Cube* z : visible)
      if (a && !z->Matches(*a)) other = z;
  }

  GameTestWorld world;
  Game* game = nullptr;
  GameBlock* block = nullptr;
};

TEST_F(AnnouncementsTest, EachDecisionsEffectsComeInTheGamesOrder) {
  Cube* a = nullptr;
  Cube* b = nullptr;
  Cube* other = nullptr;
  FindVisible(a, b, other);
  ASSERT_TRUE(a && b && other);
  HeadlessPlayer player(world.world());
  std::vector<std::string> seen;
  auto sounds = engine::AudioLog::Played().Add([&](const engine::PlayedSound& sound) {
    // What the block has done by the time the decision sounds.
    const bool pulsing = !block->selectedCubes.empty();
    const bool taken = std::find(block->cubes.begin(), block->cubes.end(), a) == block->cubes.end();
    seen.push_back(sound.clipName() + (pulsing ? " pulsing" : "") + (taken ? " taken" : ""));
  });
  struct Step {
    Cube* tapped;
    const char* seen;  // the sound, and what had happened when it played
  };
  // A choice sounds before the block pulses the cube; a let-go and a wrong pair sound once the
  // pulse has stopped; a pair sounds once the block has taken it back.
  const Step steps[] = {
      {a, "CubeSelected"},   {a, "CubeDeselected"}, {a, "CubeSelected"},
      {other, "BlockError"}, {a, "CubeSelected"},   {b, "Magic Game Bell Item Touch 4 taken"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.seen);
    seen.clear();
    world.world().RunFor(1);  // every tween of the last step is over
    ASSERT_TRUE(player.Tap(*step.tapped));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), step.seen);
  }
}

}  // namespace
