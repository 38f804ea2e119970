#include "app/visible_cubes.h"

#include <vector>

#include "engine/app/screen.h"
#include "engine/input/pointer_input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/block/cube.h"
#include "game/block/family.h"
#include "game/block/game_block.h"

namespace {

constexpr glm::vec3 kFaces[] = {{0, 0, -1}, {0, 0, 1},  {-1, 0, 0},
                                {1, 0, 0},  {0, -1, 0}, {0, 1, 0}};
// Just inside a face's edge from its centre would also do; the centre is what a player aims at.
constexpr float kFaceSpot = 0.45f;

// A face seen almost edge on shows as a sliver a tap could slip off; a player aims where a
// little jitter still lands on the cube.
constexpr float kAimMargin = 3.0f;

bool Reaches(const Cube& cube, glm::vec2 point) {
  static constexpr glm::vec2 kAround[] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const glm::vec2 offset : kAround)
    if (engine::PointerInput::PressTargetUnder(point + offset * kAimMargin) != &cube.sceneObject())
      return false;
  return true;
}

}  // namespace

std::optional<glm::vec2> VisibleCubes::TapPoint(const Cube& cube) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera || !cube.isActiveAndEnabled()) return std::nullopt;
  const glm::vec3 eye = camera->transform().position();
  const engine::Transform& t = cube.transform();
  const glm::vec2 screen = engine::Screen::size();
  for (const glm::vec3& face : kFaces) {
    const glm::vec3 spot = t.TransformPoint(face * kFaceSpot);
    if (glm::dot(t.TransformDirection(face), eye - spot) <= 0) continue;
    const glm::vec3 projected = camera->WorldToScreenPoint(spot);
    const glm::vec2 point(projected);
    if (projected.z <= camera->nearClipPlane() || point.x < 0 || point.y < 0 ||
        point.x > screen.x || point.y > screen.y)
      continue;
    if (Reaches(cube, point)) return point;
  }
  return std::nullopt;
}

bool VisibleCubes::FindPair(const GameBlock& block, Cube*& first, Cube*& second, int design) {
  std::vector<Cube*> seen;
  for (Cube* cube : block.cubes) {
    if (design != kAnyDesign && cube->textureIndex() != design) continue;
    // A player aims at cubes at rest, not at one still flying to its place.
    if (cube->IsFlyingIn() || !TapPoint(*cube)) continue;
    for (Cube* other : seen) {
      if (other->Matches(*cube)) {
        first = other;
        second = cube;
        return true;
      }
    }
    seen.push_back(cube);
  }
  return false;
}

bool VisibleCubes::FindMismatch(const GameBlock& block, Cube*& first, Cube*& second) {
  Cube* seen = nullptr;
  for (Cube* cube : block.cubes) {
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

std::string_view VisibleCubes::DesignName(const Cube& cube) {
  if (!cube.family || cube.familyMemberIndex < 0 ||
      cube.familyMemberIndex >= static_cast<int>(cube.family->members.size()))
    return {};
  return cube.family->members[static_cast<std::size_t>(cube.familyMemberIndex)].name;
}

Cube* VisibleCubes::FindDesign(const GameBlock& block, std::string_view design) {
  for (Cube* cube : block.cubes)
    if (DesignName(*cube) == design && TapPoint(*cube)) return cube;
  return nullptr;
}
