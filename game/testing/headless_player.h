#pragma once
// The player (game/player/Player) with a headless world's hands: its taps are the ray a tap
// casts into the block, and each move of its hand is queued on the pointer input and followed
// by one frame of the world, as a hand spreads its moves. Each call plays to its end before it
// returns.

#include <functional>
#include <vector>

#include "game/player/play.h"
#include "game/player/player.h"

namespace engine {
class HeadlessWorld;
}
class Cube;

class HeadlessPlayer {
 public:
  explicit HeadlessPlayer(engine::HeadlessWorld& world);

  static constexpr int kAnyDesign = Player::kAnyDesign;

  // Taps the next visible pair; false when no visible pair was found, even after turning.
  bool TapNextPair() { return TapNextPairOf(kAnyDesign); }
  // The same for pairs of one design (a textureIndex) only, for a variant that takes no other.
  bool TapNextPairOf(int design) { return Run(player_.TapNextPair(design)); }
  // Taps one cube where a player would; false when it is hidden or off screen.
  bool Tap(Cube& cube) { return Run(player_.Tap(cube)); }
  // Drags across the screen to turn the block.
  void TurnBlock() { Run(player_.TurnBlock()); }
  // The block's cubes a player could tap now (a face shows with nothing in front of it), in
  // the block's order.
  const std::vector<Cube*>& VisibleCubes() { return player_.VisibleCubes(); }

  // Keeps tapping pairs until the block is empty or `maxPairs` were tapped; the number tapped.
  int ClearBlock(int maxPairs = 10000);

  // Two cubes of one design that both show as the block stands, without turning it. A cube
  // switched off (not shown yet) neither hides another nor can be tapped. Of `design` (a
  // textureIndex) only, unless any.
  bool FindVisiblePair(Cube*& first, Cube*& second, int design = kAnyDesign) {
    return player_.FindVisiblePair(first, second, design);
  }

  // Plays `play` (one of this player's) to its end, a frame for each move; what it ended with.
  bool Run(Play play);

  Player& player() { return player_; }

  // How a frame the player only watches is stepped; one plain frame unless a benchmark wants
  // to look at those frames.
  std::function<void()> watchOneFrame;

 private:
  static bool RayReaches(const Cube& cube, glm::vec2 point);

  engine::HeadlessWorld& world_;
  Player player_;
};
