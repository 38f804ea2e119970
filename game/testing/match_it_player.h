#pragma once
// Match It played to its end headless by the player's own way of playing it (MatchItPlay):
// the target's pair where one shows, a pass where none does while passes are left, else the
// bar waited out until the game takes the pair itself.

#include "game/player/match_it_play.h"
#include "game/testing/headless_player.h"

namespace engine {
class HeadlessWorld;
}

class MatchItPlayer {
 public:
  static constexpr float kLongestWait = MatchItPlay::kLongestWait;

  struct Outcome {
    int pairsTapped = 0;
    int passesUsed = 0;
    int targetsWaitedOut = 0;
    bool operator==(const Outcome&) const = default;
  };

  explicit MatchItPlayer(engine::HeadlessWorld& world) : hands_(world), play_(hands_.player()) {}

  // One target dealt with: tapped, passed or waited out; false when there is no game of Match
  // It with a target and cubes left, or nothing it tried moved the game on.
  bool PlayTarget() { return hands_.Run(play_.PlayTarget()); }
  // Targets one after the other until the block is empty (or `maxTargets` went).
  Outcome Play(int maxTargets = 1000);

  HeadlessPlayer& hands() { return hands_; }

 private:
  HeadlessPlayer hands_;
  MatchItPlay play_;
};
