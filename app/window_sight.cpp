#include "app/window_sight.h"

#include "engine/input/pointer_input.h"
#include "game/block/cube.h"

namespace {

// A face seen almost edge on shows as a sliver a tap could slip off; a player aims where a
// little jitter still lands on the cube.
constexpr float kAimMargin = 3.0f;

}  // namespace

bool WindowSight::Reaches(const Cube& cube, glm::vec2 point) {
  static constexpr glm::vec2 kAround[] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const glm::vec2 offset : kAround)
    if (engine::PointerInput::PressTargetUnder(point + offset * kAimMargin) != &cube.sceneObject())
      return false;
  return true;
}
