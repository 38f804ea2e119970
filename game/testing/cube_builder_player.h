#pragma once
// Plays a Cube Builder game to its end the way a person would, through the pointer: it taps the
// pairs it can see, turns the block when it sees none, and when a few turns show none (or no
// two showing cubes share a design at all, which it asks the game, to save the turns) it waits
// for the next batch. A batch's cubes are left alone while they fly in, so every tap lands on
// a cube at rest.

#include <functional>

#include "game/testing/headless_player.h"

namespace engine {
class HeadlessWorld;
}
class CubeBuilder;

class CubeBuilderPlayer {
 public:
  // Turns of the block tried before waiting for the next batch.
  static constexpr int kTurnsBeforeWaiting = 4;

  CubeBuilderPlayer(engine::HeadlessWorld& world, CubeBuilder& game)
      : world_(world), game_(game), hand_(world) {}

  struct Play {
    int pairsTapped = 0;
    int turns = 0;
    int waits = 0;
    // Whether the game left its play (won) before the time ran out.
    bool ended = false;
  };

  // How a frame the player only watches (waiting for a batch, or for one to land) is stepped;
  // one plain frame unless a benchmark wants to look at those frames.
  std::function<void()> watchOneFrame;

  // Plays until the game's screen is no longer the game in progress, or `maxSeconds` of game
  // time have passed.
  Play PlayToEnd(float maxSeconds = 1800);

  // One step of play: waits for a landing batch, taps a pair or turns the block; false when it
  // waited for a batch instead.
  bool PlayOnce(Play& play);

 private:
  // Steps frames until the cubes of the last batch rest at their places.
  void WaitForLanding();
  // Steps frames until another batch comes or the play ends.
  void WaitForBatch();
  bool InPlay() const;
  void Watch();

  engine::HeadlessWorld& world_;
  CubeBuilder& game_;
  HeadlessPlayer hand_;
  int roundsSeen_ = 0;
  int turnsSinceBatch_ = 0;
  float landedAt_ = 0;
};
