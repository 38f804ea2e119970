#pragma once
// Cube Builder played headless to its end by the player's own way of playing it
// (CubeBuilderPlay): the pairs it can see, turns when it sees none, and waits for the next
// batch when a few turns show none.

#include <functional>

#include "game/player/cube_builder_play.h"
#include "game/testing/headless_player.h"

namespace engine {
class HeadlessWorld;
}
class CubeBuilder;

class CubeBuilderPlayer {
 public:
  static constexpr int kTurnsBeforeWaiting = CubeBuilderPlay::kTurnsBeforeWaiting;
  using Play = CubeBuilderPlay::Tally;

  CubeBuilderPlayer(engine::HeadlessWorld& world, CubeBuilder& game)
      : hand_(world), play_(hand_.player(), game) {}

  // How a frame the player only watches (waiting for a batch, or for one to land) is stepped;
  // one plain frame unless a benchmark wants to look at those frames.
  std::function<void()>& watchOneFrame = hand_.watchOneFrame;

  // Plays until the game's screen is no longer the game in progress, or `maxSeconds` of game
  // time have passed.
  Play PlayToEnd(float maxSeconds = 1800);

  // One step of play: waits for a landing batch, taps a pair or turns the block; false when it
  // waited for a batch instead.
  bool PlayOnce(Play& play) { return hand_.Run(play_.PlayOnce(play)); }

 private:
  HeadlessPlayer hand_;
  CubeBuilderPlay play_;
};
