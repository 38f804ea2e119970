#include "app/window_player.h"

#include "engine/backend/sdl/window_runtime.h"
#include "engine/input/pointer_input.h"
#include "game/block/cube.h"

namespace {

// A face seen almost edge on shows as a sliver a tap could slip off; a player aims where a
// little jitter still lands on the cube.
constexpr float kAimMargin = 3.0f;

}  // namespace

bool WindowPlayer::Reaches(const Cube& cube, glm::vec2 point) {
  static constexpr glm::vec2 kAround[] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const glm::vec2 offset : kAround)
    if (engine::PointerInput::PressTargetUnder(point + offset * kAimMargin) != &cube.sceneObject())
      return false;
  return true;
}

bool WindowPlayer::SendNextMove() {
  HandMove move;
  if (!player_.hand().Next(move)) return false;
  switch (move.kind) {
    case HandMove::Kind::Press:
      runtime_.synthetic().Pointer(engine::PointerAction::Press, move.at);
      break;
    case HandMove::Kind::Move:
      runtime_.synthetic().Pointer(engine::PointerAction::Move, move.at);
      break;
    case HandMove::Kind::Release:
      runtime_.synthetic().Pointer(engine::PointerAction::Release, move.at);
      break;
    case HandMove::Kind::Watch:
      break;
  }
  return true;
}
