/*
 * Finds cubes that can be tapped by projecting spots on their faces to the screen and casting rays
 * back, then clicks or drags there. A search first notes which grid places are taken, and the
 * visibility test uses that note to skip faces covered by a neighbour before paying for a ray.
 * Tapping a pair alternates searches with turns of the block; clearing repeats this until the
 * block is empty, the limit is reached or no pair can be tapped.
 */
#include "game/testing/headless_player.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/app/screen.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/rules/game.h"

namespace {

// Four rounds of the six directions in TurnBlock.
constexpr int kTurnAttempts = 24;
constexpr int kDragSteps = 6;

constexpr glm::vec3 kFaces[] = {{0, 0, -1}, {0, 0, 1},  {-1, 0, 0},
                                {1, 0, 0},  {0, -1, 0}, {0, 1, 0}};
// Neighbours sit one unit apart, so 0.45 from the centre stays just on this cube's side of the
// halfway plane at 0.5.
constexpr float kFaceSpot = 0.45f;

// Whether the ray under `tap` reaches `cube` first.
bool RayReaches(const engine::Camera& camera, glm::vec2 tap, const Cube& cube) {
  engine::RaycastHit hit{};
  return engine::Physics::Raycast(camera.ScreenPointToRay(tap), hit) &&
         &hit.collider->sceneObject() == &cube.sceneObject();
}

// Writes `tap` even when it returns false, so the point counts only on true. The depth test
// rejects points behind the camera, whose projection could still fall within the screen.
bool OnScreen(const engine::Camera& camera, const glm::vec3& world, glm::vec2& tap) {
  const glm::vec3 projected = camera.WorldToScreenPoint(world);
  tap = glm::vec2(projected);
  const glm::vec2 size = engine::Screen::size();
  return projected.z > camera.nearClipPlane() && tap.x >= 0 && tap.y >= 0 && tap.x <= size.x &&
         tap.y <= size.y;
}

GameBlock* CurrentBlock() {
  Game* game = Game::current();
  return game ? game->gameBlock() : nullptr;
}

}  // namespace

bool HeadlessPlayer::Tap(Cube& cube) {
  glm::vec2 point;
  if (!VisibleTapPoint(cube, point)) return false;
  world_.Click(point);
  return true;
}

// Relies on occupied_ as the last search left it; before the first search it is empty and no face
// is skipped as covered.
bool HeadlessPlayer::VisibleTapPoint(Cube& cube, glm::vec2& point) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  const glm::vec3 eye = camera->transform().position();
  const engine::Transform& t = cube.transform();
  const engine::Transform* holder = t.parent();
  const glm::vec3 local = t.localPosition();
  for (const glm::vec3& face : kFaces) {
    // A face against a neighbour is hidden whatever the view; skip it without a ray. A cube
    // turned over (a face-down game) has its faces elsewhere in the grid.
    if (holder && std::binary_search(occupied_.begin(), occupied_.end(),
                                     Key(local + t.localRotation() * face)))
      continue;
    const glm::vec3 spot = t.TransformPoint(face * kFaceSpot);
    // Skips faces turned away from the camera. With the eye at z = -10 and an unturned cube at the
    // origin, the face towards -z gives 9.55 and stays, while the one towards +z gives -10.45 and
    // goes.
    if (glm::dot(t.TransformDirection(face), eye - spot) <= 0) continue;
    if (OnScreen(*camera, spot, point) && RayReaches(*camera, point, cube)) return true;
  }
  return false;
}

// Rounding absorbs the small errors a rotation leaves: 1.4999 and 1.5 both become 3, and 1 becomes
// 2.
HeadlessPlayer::GridKey HeadlessPlayer::Key(const glm::vec3& p) {
  return {static_cast<int>(std::lround(p.x * 2)), static_cast<int>(std::lround(p.y * 2)),
          static_cast<int>(std::lround(p.z * 2))};
}

void HeadlessPlayer::TurnBlock() {
  // Turns take the block round one way and then over the other, so every side comes to the
  // front in turn.
  static constexpr glm::vec2 kDirections[] = {{1, 0}, {1, 0}, {1, 0}, {0, 1}, {1, 0}, {0, -1}};
  const glm::vec2 direction = kDirections[turns_++ % std::size(kDirections)];
  const glm::vec2 screen = engine::Screen::size();
  // The drag spans 40% of the screen about its middle: on 1000 by 500, a sideways turn goes from
  // (300, 250) to (700, 250).
  const glm::vec2 offset = direction * screen * 0.2f;
  world_.Drag(screen * 0.5f - offset, screen * 0.5f + offset, kDragSteps);
}

// The returned list is this object's own buffer, and the next call refills it.
const std::vector<Cube*>& HeadlessPlayer::VisibleCubes() {
  shown_.clear();
  GameBlock* block = CurrentBlock();
  if (!block) return shown_;
  NoteOccupiedPlaces(*block);
  glm::vec2 point;
  for (Cube* cube : block->cubes)
    if (cube->sceneObject().activeSelf() && VisibleTapPoint(*cube, point)) shown_.push_back(cube);
  return shown_;
}

void HeadlessPlayer::NoteOccupiedPlaces(const GameBlock& block) {
  occupied_.clear();
  for (Cube* cube : block.cubes)
    if (cube->sceneObject().activeSelf())
      occupied_.push_back(Key(cube->transform().localPosition()));
  std::sort(occupied_.begin(), occupied_.end());
}

// Compares each showing cube with those found before it and stops at the first match, which saves
// the remaining rays. For designs A B C B A, all showing, it returns the two Bs. The outputs are
// left alone when it returns false.
bool HeadlessPlayer::FindVisiblePair(Cube*& first, Cube*& second, int design) {
  GameBlock* block = CurrentBlock();
  if (!block) return false;
  NoteOccupiedPlaces(*block);
  visible_.clear();
  for (Cube* cube : block->cubes) {
    if (!cube->sceneObject().activeSelf()) continue;
    if (design != kAnyDesign && cube->textureIndex() != design) continue;
    glm::vec2 point;
    if (!VisibleTapPoint(*cube, point)) continue;
    for (Cube* seen : visible_) {
      if (seen->Matches(*cube)) {
        first = seen;
        second = cube;
        return true;
      }
    }
    visible_.push_back(cube);
  }
  return false;
}

bool HeadlessPlayer::TapNextPairOf(int design) {
  Cube* first = nullptr;
  Cube* second = nullptr;
  // Up to 25 searches with 24 turns between them; the last failed search returns without another
  // turn.
  for (int attempt = 0; attempt <= kTurnAttempts; ++attempt) {
    if (FindVisiblePair(first, second, design)) break;
    if (attempt == kTurnAttempts) return false;
    TurnBlock();
  }
  return Tap(*first) && Tap(*second);
}

// Counts pairs whose two taps were made, whether or not the game then removed the cubes.
int HeadlessPlayer::ClearBlock(int maxPairs) {
  int tapped = 0;
  while (tapped < maxPairs) {
    GameBlock* block = CurrentBlock();
    if (!block || block->cubes.empty()) break;
    if (!TapNextPair()) break;
    ++tapped;
  }
  return tapped;
}
