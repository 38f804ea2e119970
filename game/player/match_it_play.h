#pragma once
// Plays Match It's targets the way a person would: it taps a pair of the target where one
// shows (turning the block to find it); where none shows it taps the pass button while passes
// are left, and otherwise waits for the bar to run out, when the game takes the target's pair
// itself.

#include "game/player/play.h"

class Player;

class MatchItPlay {
 public:
  // Longer than any bar takes to run out.
  static constexpr float kLongestWait = 20;
  // The pass button, by its control name.
  static constexpr const char* kPassControl = "MatchItPass";

  explicit MatchItPlay(Player& player) : player_(player) {}

  // One target dealt with: tapped, passed or waited out; false when there is no game of Match
  // It with a target and cubes left, or nothing it tried moved the game on.
  Play PlayTarget();

 private:
  Player& player_;
};
