#pragma once
// Plays Match It to its end the way a person would, through the pointer: it taps a pair of the
// target where one shows (turning the block to find it); where none shows it taps the pass
// button while passes are left, and otherwise waits for the bar to run out, when the game takes
// the target's pair itself.

#include "game/testing/headless_player.h"

namespace engine {
class HeadlessWorld;
}
class MatchIt;

class MatchItPlayer {
 public:
  // Longer than any bar takes to run out.
  static constexpr float kLongestWait = 20;

  struct Outcome {
    int pairsTapped = 0;
    int passesUsed = 0;
    int targetsWaitedOut = 0;
    bool operator==(const Outcome&) const = default;
  };

  explicit MatchItPlayer(engine::HeadlessWorld& world) : world_(world), hands_(world) {}

  // One target dealt with: tapped, passed or waited out; false when there is no game of Match
  // It with a target and cubes left, or nothing it tried moved the game on.
  bool PlayTarget();
  // Targets one after the other until the block is empty (or `maxTargets` went).
  Outcome Play(int maxTargets = 1000);

  HeadlessPlayer& hands() { return hands_; }

 private:
  engine::HeadlessWorld& world_;
  HeadlessPlayer hands_;
};
