/*
 * Plays target after target and tallies the outcome from the game's own events, not from what
 * PlayTarget returns. The callbacks write to locals of Play, so they must not outlive the call.
 */
#include "game/testing/match_it_player.h"

#include "game/block/game_block.h"
#include "game/rules/match_it.h"

namespace {

MatchIt* CurrentMatchIt() {
  return dynamic_cast<MatchIt*>(Game::current());
}

}  // namespace

MatchItPlayer::Outcome MatchItPlayer::Play(int maxTargets) {
  // Counted as the game announces them: the bar may run out while the player looks.
  Outcome outcome;
  auto matched = Game::PairMatched.Add([&outcome](Cube*, Cube*) { ++outcome.pairsTapped; });
  auto missed = MatchIt::OnMissedIt.Add([&outcome] { ++outcome.targetsWaitedOut; });
  const MatchIt* playing = CurrentMatchIt();
  int passesLeft = playing ? playing->remainingPasses() : 0;
  // Only a drop counts as a pass used: 3 to 2 adds one, while a refill or a repeated value just
  // becomes the new reference.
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
