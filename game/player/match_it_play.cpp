/*
 * Takes one target through up to three attempts: tapping its pair, tapping the pass control, then
 * watching frames. Success is read from the block holding fewer cubes than at the start, not from
 * what the taps returned.
 */
#include "game/player/match_it_play.h"

#include <cstddef>

#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/player/player.h"
#include "game/rules/match_it.h"

Play MatchItPlay::PlayTarget() {
  MatchIt* game = dynamic_cast<MatchIt*>(Game::current());
  GameBlock* block = game ? game->gameBlock() : nullptr;
  if (!block || block->cubes.empty() || !game->cubeToMatch())
    co_return player_.Fail("no game of Match It with a target and cubes left");
  const std::size_t cubesBefore = block->cubes.size();
  Hand& hand = player_.hand();
  if (co_await player_.TapNextPair(game->cubeToMatch()->textureIndex())) {
    co_await hand.Watch();
    if (block->cubes.size() < cubesBefore) co_return true;
  }
  if (game->remainingPasses() > 0 && co_await player_.TapControl(kPassControl)) {
    co_await hand.Watch();
    if (block->cubes.size() < cubesBefore) co_return true;
  }
  // The limit is counted in frames: at 0.02 seconds a frame it is about 1000. The wait ends early
  // once a cube has gone.
  const int frames = static_cast<int>(kLongestWait / player_.frameTime());
  for (int frame = 0; frame < frames && block->cubes.size() >= cubesBefore; ++frame)
    co_await hand.Watch();
  co_return block->cubes.size() < cubesBefore ||
      player_.Fail("the bar did not run out: the target's pair is still there");
}
