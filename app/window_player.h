#pragma once
// The player (game/player/Player) with the window's hands: where a tap reaches a cube is asked
// of the pointer input itself, so that the interface over the block and the near plane's cut
// count as they do for a real tap, and each move of the hand is sent as the window's own
// synthetic pointer events, taking the whole path a mouse takes. The scripted mode and the
// window benches play through it.

#include <glm/glm.hpp>

#include "game/player/player.h"

namespace engine::sdl {
class WindowRuntime;
}
class Cube;

class WindowPlayer {
 public:
  WindowPlayer(engine::sdl::WindowRuntime& runtime, float frameTime)
      : runtime_(runtime), player_(&WindowPlayer::Reaches, frameTime) {}

  Player& player() { return player_; }
  // Runs the player's play on to its next move and sends it, to be delivered in the coming
  // frame; false once the play has ended (or none was begun).
  bool SendNextMove();

  // Whether a press at `point`, and a little round it, would take `cube`.
  static bool Reaches(const Cube& cube, glm::vec2 point);

 private:
  engine::sdl::WindowRuntime& runtime_;
  Player player_;
};
