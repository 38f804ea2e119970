/*
 * Turns a play into pointer input for a headless world. Run takes one move at a time from the
 * hand, queues it and steps a frame, so the game has reacted before the next move is asked for.
 */
#include "game/testing/headless_player.h"

#include "engine/backend/headless/headless_world.h"
#include "engine/input/pointer_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"

HeadlessPlayer::HeadlessPlayer(engine::HeadlessWorld& world)
    : world_(world), player_(&HeadlessPlayer::RayReaches, world.frameTime()) {}

// The cube counts as reached only when it is the first thing the ray hits. Without a main camera
// nothing is reachable.
bool HeadlessPlayer::RayReaches(const Cube& cube, glm::vec2 point) {
  const engine::Camera* camera = engine::Camera::main();
  engine::RaycastHit hit{};
  return camera && engine::Physics::Raycast(camera->ScreenPointToRay(point), hit) &&
         &hit.collider->sceneObject() == &cube.sceneObject();
}

bool HeadlessPlayer::Run(Play play) {
  Hand& hand = player_.hand();
  hand.Begin(std::move(play));
  HandMove move;
  while (hand.Next(move)) {
    switch (move.kind) {
      case HandMove::Kind::Press:
        engine::PointerInput::QueuePress(move.at);
        break;
      case HandMove::Kind::Move:
        engine::PointerInput::QueueMove(move.at);
        break;
      case HandMove::Kind::Release:
        engine::PointerInput::QueueRelease(move.at);
        break;
      case HandMove::Kind::Watch:
        if (watchOneFrame) {
          watchOneFrame();
          // This continues the while loop and skips the Step below, so the callback has to step
          // the world itself.
          continue;
        }
        break;
    }
    world_.Step();
  }
  return hand.Result();
}

int HeadlessPlayer::ClearBlock(int maxPairs) {
  int tapped = 0;
  while (tapped < maxPairs) {
    const GameBlock* block = Player::CurrentBlock();
    if (!block || block->cubes.empty()) break;
    if (!TapNextPair()) break;
    ++tapped;
  }
  return tapped;
}
