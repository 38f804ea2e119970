/*
 * Deals with one target at a time by trying a pair, then a pass, then waiting, and takes a drop in
 * the block's cube count as proof that the game moved on. A whole play repeats this while
 * listening to the game's announcements, which supply the totals.
 */
#include "game/testing/match_it_player.h"

#include <cstddef>

#include "engine/backend/headless/headless_world.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/rules/match_it.h"

namespace {

MatchIt* CurrentMatchIt() {
  return dynamic_cast<MatchIt*>(Game::current());
}

}  // namespace

bool MatchItPlayer::PlayTarget() {
  MatchIt* game = CurrentMatchIt();
  GameBlock* block = game ? game->gameBlock() : nullptr;
  if (!block || block->cubes.empty() || !game->cubeToMatch()) return false;
  const std::size_t cubesBefore = block->cubes.size();
  // A tapped pair alone is not success: if no cube has gone after one frame, the pass and the wait
  // are still tried.
  if (hands_.TapNextPairOf(game->cubeToMatch()->textureIndex())) {
    world_.Step();
    if (block->cubes.size() < cubesBefore) return true;
  }
  if (game->remainingPasses() > 0 && world_.ClickByName("MatchItPass")) {
    world_.Step();
    if (block->cubes.size() < cubesBefore) return true;
  }
  // About 1200 frames at 60 a second.
  const int frames = static_cast<int>(kLongestWait / world_.frameTime());
  for (int frame = 0; frame < frames && block->cubes.size() >= cubesBefore; ++frame) world_.Step();
  return block->cubes.size() < cubesBefore;
}

MatchItPlayer::Outcome MatchItPlayer::Play(int maxTargets) {
  // Counted as the game announces them: the bar may run out while the player looks.
  Outcome outcome;
  auto matched = Game::PairMatched.Add([&outcome](Cube*, Cube*) { ++outcome.pairsTapped; });
  auto missed = MatchIt::OnMissedIt.Add([&outcome] { ++outcome.targetsWaitedOut; });
  const MatchIt* playing = CurrentMatchIt();
  int passesLeft = playing ? playing->remainingPasses() : 0;
  // Only a drop counts as a pass used: from 3, the announcements 3 and then 2 count one.
  auto passes = MatchIt::TimerBarPassesUpdated.Add([&outcome, &passesLeft](int left) {
    if (left < passesLeft) ++outcome.passesUsed;
    passesLeft = left;
  });
  for (int target = 0; target < maxTargets; ++target) {
    MatchIt* game = CurrentMatchIt();
    if (!game || !game->gameBlock() || game->gameBlock()->cubes.empty()) break;
    if (!PlayTarget()) break;
  }
  return outcome;
}
