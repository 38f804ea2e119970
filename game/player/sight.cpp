/*
 * Finds which cubes a player could tap now by trying the six faces of each. Note turns the places
 * of the shown cubes into a sorted list of grid keys, and TapPoint tries each face against it,
 * then against the direction of the eye, the screen and last the given reach test. The searches
 * take a fresh note before they look, so only a direct call of TapPoint can judge by an older one.
 * VisibleCubes and FindPair fill the same list, so a result of VisibleCubes holds only until
 * either runs again.
 */
#include "game/player/sight.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/app/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/block/cube.h"
#include "game/block/family.h"
#include "game/block/game_block.h"

namespace {

constexpr glm::vec3 kFaces[] = {{0, 0, -1}, {0, 0, 1},  {-1, 0, 0},
                                {1, 0, 0},  {0, -1, 0}, {0, 1, 0}};
// Just inside a face from the cube's centre: where a player aims, and a spot the ray reaches
// through that face alone.
constexpr float kFaceSpot = 0.45f;

bool OnScreen(const engine::Camera& camera, const glm::vec3& world, glm::vec2& point) {
  const glm::vec3 projected = camera.WorldToScreenPoint(world);
  point = glm::vec2(projected);
  const glm::vec2 size = engine::Screen::size();
  // A point behind the camera can still project inside the screen's bounds, so its depth is tested
  // too.
  return projected.z > camera.nearClipPlane() && point.x >= 0 && point.y >= 0 &&
         point.x <= size.x && point.y <= size.y;
}

}  // namespace

Sight::GridKey Sight::Key(const glm::vec3& p) {
  // Doubling before rounding keeps half places apart and absorbs small float errors: 1.5 gives 3,
  // while 0.9999 and 1 both give 2.
  return {static_cast<int>(std::lround(p.x * 2)), static_cast<int>(std::lround(p.y * 2)),
          static_cast<int>(std::lround(p.z * 2))};
}

void Sight::Note(const GameBlock& block) {
  occupied_.clear();
  for (const Cube* cube : block.cubes)
    if (cube->sceneObject().activeSelf())
      occupied_.push_back(Key(cube->transform().localPosition()));
  // TapPoint looks places up by binary search, which needs this order.
  std::sort(occupied_.begin(), occupied_.end());
}

std::optional<glm::vec2> Sight::TapPoint(const Cube& cube) const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera || !cube.isActiveAndEnabled()) return std::nullopt;
  const glm::vec3 eye = camera->transform().position();
  const engine::Transform& t = cube.transform();
  // Without a parent the local position is a world position and cannot be compared with the noted
  // places.
  const bool inGrid = t.parent() != nullptr;
  const glm::vec3 local = t.localPosition();
  for (const glm::vec3& face : kFaces) {
    // A face against a neighbour is hidden whatever the view: no ray needed. A cube turned
    // over (a face-down game) has its faces elsewhere in the grid.
    if (inGrid && std::binary_search(occupied_.begin(), occupied_.end(),
                                     Key(local + t.localRotation() * face)))
      continue;
    const glm::vec3 spot = t.TransformPoint(face * kFaceSpot);
    // A face seen exactly edge on gives 0 and counts as turned away.
    if (glm::dot(t.TransformDirection(face), eye - spot) <= 0) continue;
    glm::vec2 point;
    if (OnScreen(*camera, spot, point) && reaches_(cube, point)) return point;
  }
  return std::nullopt;
}

const std::vector<Cube*>& Sight::VisibleCubes(const GameBlock& block) {
  Note(block);
  seen_.clear();
  for (Cube* cube : block.cubes)
    if (TapPoint(*cube)) seen_.push_back(cube);
  return seen_;
}

// Each cube that passes is compared with those that passed before it, so first comes earlier in
// the block than second. Both are left as they were when there is no pair.
bool Sight::FindPair(const GameBlock& block, Cube*& first, Cube*& second, int design) {
  Note(block);
  seen_.clear();
  for (Cube* cube : block.cubes) {
    if (design != kAnyDesign && cube->textureIndex() != design) continue;
    // A player aims at cubes at rest, not at one still flying to its place.
    if (cube->IsFlyingIn() || !TapPoint(*cube)) continue;
    for (Cube* other : seen_) {
      if (other->Matches(*cube)) {
        first = other;
        second = cube;
        return true;
      }
    }
    seen_.push_back(cube);
  }
  return false;
}

bool Sight::FindMismatch(const GameBlock& block, Cube*& first, Cube*& second) {
  Note(block);
  Cube* seen = nullptr;
  for (Cube* cube : block.cubes) {
    // Unlike FindPair, this takes cubes still flying in as well.
    if (!TapPoint(*cube)) continue;
    if (!seen) {
      seen = cube;
    } else if (!seen->Matches(*cube)) {
      first = seen;
      second = cube;
      return true;
    }
  }
  return false;
}

Cube* Sight::FindDesign(const GameBlock& block, std::string_view design) {
  Note(block);
  for (Cube* cube : block.cubes)
    if (DesignName(*cube) == design && TapPoint(*cube)) return cube;
  return nullptr;
}

// The view points at the name held by the family, and is empty for a cube without a family or with
// an index outside its members.
std::string_view Sight::DesignName(const Cube& cube) {
  if (!cube.family || cube.familyMemberIndex < 0 ||
      cube.familyMemberIndex >= static_cast<int>(cube.family->members.size()))
    return {};
  return cube.family->members[static_cast<std::size_t>(cube.familyMemberIndex)].name;
}
