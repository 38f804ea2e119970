#pragma once
// Plays a Cube Builder game to its end the way a person would: it taps the pairs it can see,
// turns the block when it sees none, and when a few turns show none (or no two showing cubes
// share a design at all, which it asks the game, to save the turns) it waits for the next
// batch. A batch's cubes are left alone while they fly in, so every tap lands on a cube at
// rest.

#include "game/player/play.h"

class CubeBuilder;
class Player;

class CubeBuilderPlay {
 public:
  // Turns of the block tried before waiting for the next batch.
  static constexpr int kTurnsBeforeWaiting = 4;

  struct Tally {
    int pairsTapped = 0;
    int turns = 0;
    int waits = 0;
    // Whether the game left its play (won) before the time ran out.
    bool ended = false;
  };

  CubeBuilderPlay(Player& player, CubeBuilder& game) : player_(player), game_(game) {}

  // Plays until the game's screen is no longer the game in progress, or `maxSeconds` of game
  // time have passed; true when the play ended, with the tally in `tally`.
  Play PlayToEnd(Tally& tally, float maxSeconds);
  Play PlayToEnd(float maxSeconds);
  // One step of play: waits for a landing batch, taps a pair or turns the block; false when it
  // waited for a batch instead.
  Play PlayOnce(Tally& tally);

 private:
  // Frames until the cubes of the last batch rest at their places.
  Play WaitForLanding();
  // Frames until another batch comes or the play ends.
  Play WaitForBatch();
  // Notes a batch that came since it last looked.
  void NoteBatch();
  bool InPlay() const;

  Player& player_;
  CubeBuilder& game_;
  int roundsSeen_ = 0;
  int turnsSinceBatch_ = 0;
  float landedAt_ = 0;
};
