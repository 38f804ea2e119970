#pragma once
// Where a tap in the window reaches a cube, asked of the pointer input itself, so that the
// interface over the block and the near plane's cut count as they do for a real tap. The rest
// of what a player can tap is the player's own (game/player/Sight).

#include <glm/glm.hpp>

class Cube;

class WindowSight {
 public:
  // Whether a press at `point`, and a little round it, would take `cube`.
  static bool Reaches(const Cube& cube, glm::vec2 point);
};
