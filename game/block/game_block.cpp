/*
 * Builds a block by filling a table of positions, drawing cube pairs from the pool and dropping
 * both cubes of each pair on random free positions, then hands cubes back as they are matched or
 * cleared. CreateBlock sets the shape, size and position table that LayoutCubes reads, so it has
 * to come first. Free positions are a working copy that shrinks as cubes are placed, while the
 * table stays whole. LayoutCubes forgets the cubes it held without returning them; ClearBlock
 * gives them back and belongs before a new layout.
 */
#include "game/block/game_block.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/random/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/block/cube.h"
#include "game/block/cubes_collection.h"

namespace {

// The golden angle in radians, about 137.5 degrees: turning by it from point to point keeps
// neighbours from lining up in columns.
constexpr float kGoldenAngle = 2.3999631f;

}  // namespace

void GameBlock::CubePositions::Initialize(const GameBlock& block) {
  const int n = block.blockSize_;
  cubePositions.clear();
  if (block.IsSphere()) {
    cubePositions = PointsOnSphere(block.totalCubes);
    for (glm::vec3& point : cubePositions) point *= block.layout_.sphereRadius;
    return;
  }
  cubePositions.reserve(static_cast<std::size_t>(block.totalCubes));
  // Whole-number halving leaves an even grid off centre: n = 3 runs from -1 to 1, but n = 4 from
  // -2 to 1, which CUBE_OFFSET turns into -1.5 to 1.5 on placement.
  const int half = n / 2;
  for (int i = 0; i < block.totalCubes; ++i) {
    const int x = i % n;
    const int y = (i / n) % n;
    const int z = i / (n * n);
    cubePositions.emplace_back(static_cast<float>(x - half), static_cast<float>(y - half),
                               static_cast<float>(z - half));
  }
}

void GameBlock::CubePositions::CreatePositionsCopy(bool removeCentrePosition) {
  positionsCopy.assign(cubePositions.begin(), cubePositions.end());
  if (!removeCentrePosition) return;
  // An exact match is enough because grid coordinates are whole numbers. Taking the middle out of
  // an odd block leaves an even count, so pairs fill it: 27 positions become 26, or 13 pairs.
  const auto centre = std::find(positionsCopy.begin(), positionsCopy.end(), glm::vec3(0.0f));
  if (centre != positionsCopy.end()) positionsCopy.erase(centre);
}

glm::vec3 GameBlock::CubePositions::GetRandomPosition() {
  // Needs at least one free position, which PlaceDrawnPairs checks for two at a time. Erasing the
  // drawn one keeps two cubes off the same place.
  const int index = engine::Random::Range(0, static_cast<int>(positionsCopy.size()));
  const glm::vec3 position = positionsCopy[index];
  positionsCopy.erase(positionsCopy.begin() + index);
  return position;
}

std::vector<glm::vec3> GameBlock::CubePositions::PointsOnSphere(int n) {
  std::vector<glm::vec3> points;
  if (n <= 0) return points;
  points.reserve(static_cast<std::size_t>(n));
  const float step = 2.0f / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    // Heights are the middles of n equal slices of -1 to 1, so none lands on a pole: n = 4 gives
    // -0.75, -0.25, 0.25 and 0.75.
    const float y = step * static_cast<float>(i) - 1.0f + step * 0.5f;
    const float r = std::sqrt(1.0f - y * y);
    const float phi = static_cast<float>(i) * kGoldenAngle;
    points.emplace_back(std::cos(phi) * r, y, std::sin(phi) * r);
  }
  return points;
}

void GameBlock::OnCreate() {
  if (!cubesHolder)
    if (engine::SceneObject* holder = sceneObject().FindChild(kCubesHolderName))
      cubesHolder = &holder->transform();
}

void GameBlock::CreateBlock(const glm::vec3& origin, int size, const Layout& layout) {
  cubesCollection = CubesCollection::Instance();
  layout_ = layout;
  transform().SetPosition(origin);
  // The zoom control puts a variant's stored zoom in place once the game announces itself.
  SetZoom(kDefaultZoom);
  blockSize_ = size;
  totalCubes = size * size * size;
  isOddNumberBlock = size % 2 != 0;
  cubePositions.Initialize(*this);
  // Passes the present position, not `origin`: LayoutCubes sets it again, and `origin` would undo
  // the depth SetZoom has just put in z.
  LayoutCubes(transform().position());
  // The shift of a sphere is a place, not a step: a rebuilt block stands where the last one
  // did, in the holder's present turn.
  if (cubesHolder) {
    const glm::quat turn = glm::inverse(transform().rotation()) * cubesHolder->rotation();
    PlaceCubesHolder(turn);
  }
  selectedCubes.clear();
}

bool GameBlock::IsSphere() const {
  return layout_.shape == BlockShape::sphere;
}

glm::vec3 GameBlock::layoutCentre() const {
  // Sphere points are already centred on the origin, so the offset an even block adds on placement
  // moves their middle; an even grid needs that same offset to become centred.
  return IsSphere() && !isOddNumberBlock ? CUBE_OFFSET : glm::vec3(0.0f);
}

glm::vec3 GameBlock::turningCentre() const {
  return (IsSphere() ? kSphereShift : glm::vec3(0.0f)) + layoutCentre();
}

void GameBlock::PlaceCubesHolder(const glm::quat& localRotation) {
  if (!cubesHolder) return;
  cubesHolder->sceneObject().SetParent(&sceneObject(), false);
  cubesHolder->SetLocalRotation(localRotation);
  // Solves position + turn * layoutCentre = turningCentre, so the middle stays put at any turn. An
  // even sphere turned half round y has its middle at (-0.5, 0.5, -0.5) in the turned holder, so
  // the holder goes to (0, 0, 1).
  cubesHolder->SetLocalPosition(turningCentre() - localRotation * layoutCentre());
}

void GameBlock::LayoutCubes(const glm::vec3& origin) {
  transform().SetPosition(origin);
  cubePairs.clear();
  cubes.clear();
  if (!cubesCollection) return;
  const int families = cubesCollection->UnlockedFamiliesCount();
  // The extra pair makes up for both rounded divisions: 216 cubes over 5 families give 43 / 2 + 1
  // = 22 pairs each, 110 asked for where 108 fit.
  const int pairsPerFamily = (families == 0 ? 0 : totalCubes / families) / 2 + 1;
  std::vector<Family*> remaining = cubesCollection->UnlockedFamilies();
  // The count is fixed up front because `remaining` shrinks. The random order matters: pairs at
  // the end of the list may find no room, and this varies which family loses them.
  for (std::size_t i = 0, n = remaining.size(); i < n; ++i) {
    const int index = engine::Random::Range(0, static_cast<int>(remaining.size()));
    const std::vector<CubePair> drawn =
        cubesCollection->GetFamilyCubesForGameBlock(*remaining[index], pairsPerFamily);
    cubePairs.insert(cubePairs.end(), drawn.begin(), drawn.end());
    remaining.erase(remaining.begin() + index);
  }
  cubePositions.CreatePositionsCopy(isOddNumberBlock);
  engine::Log::Info("totalCubes " + std::to_string(totalCubes) + " cubePairs.Count " +
                    std::to_string(cubePairs.size()));
  PlaceDrawnPairs();
}

void GameBlock::PlaceDrawnPairs() {
  cubes.reserve(cubePairs.size() * 2);
  for (const CubePair& pair : cubePairs) {
    // A surplus pair stays in cubePairs but never enters `cubes`, the list ClearBlock returns
    // from.
    if (cubePositions.positionsCopy.size() < 2) continue;
    ActivateCubes(pair, cubesHolder, cubePositions, isOddNumberBlock);
    cubes.push_back(pair.cube1);
    cubes.push_back(pair.cube2);
  }
}

void GameBlock::ActivateCubes(const CubePair& pair, engine::Transform* parent,
                              CubePositions& positions, bool isOddNumberBlock) {
  SetParentAndActivate(parent, positions.GetRandomPosition(), pair.cube1, isOddNumberBlock);
  SetParentAndActivate(parent, positions.GetRandomPosition(), pair.cube2, isOddNumberBlock);
}

void GameBlock::SetParentAndActivate(engine::Transform* parent, glm::vec3 localOffset,
                                     Cube* targetCube, bool isOddNumberBlock) {
  targetCube->sceneObject().SetParent(parent ? &parent->sceneObject() : nullptr, false);
  if (!isOddNumberBlock) localOffset += CUBE_OFFSET;
  targetCube->transform().SetLocalPosition(localOffset);
  targetCube->sceneObject().SetActive(true);
}

void GameBlock::ClearBlock() {
  if (cubesCollection)
    for (Cube* cube : cubes) cubesCollection->ReturnToPool(cube);
  cubes.clear();
  cubePairs.clear();
}

void GameBlock::ImplodeCubes(float duration) {
  // A cube its game keeps switched off for now flies in when it is shown, not unseen now.
  for (Cube* cube : cubes)
    if (cube->sceneObject().activeSelf())
      cube->DoAssembleAnimation(duration, engine::Ease::OutBounce);
}

void GameBlock::SetZoom(float zoomValue) {
  const float t = std::clamp(zoomValue, 0.0f, 1.0f);
  glm::vec3 position = transform().position();
  // 0 gives zoomFar and 1 gives zoomNear; from 20 to 10, a zoom of 0.25 gives 17.5.
  position.z = layout_.zoomFar + (layout_.zoomNear - layout_.zoomFar) * t;
  transform().SetPosition(position);
}

void GameBlock::Deselect() {
  for (Cube* cube : selectedCubes) cube->StopPulse();
  selectedCubes.clear();
}

void GameBlock::ShowWrongPair(Cube* selected, Cube* tapped) {
  for (Cube* cube : {selected, tapped})
    if (cube && cube->isActiveAndEnabled()) cube->Shake();
}

void GameBlock::AddSelectedCube(Cube* cube) {
  selectedCubes.push_back(cube);
  cube->StartPulse();
}

void GameBlock::RemoveFromBlock(Cube* cube) {
  // Leaves the list as it goes back, so a later ClearBlock does not return it twice.
  cubes.erase(std::remove(cubes.begin(), cubes.end(), cube), cubes.end());
  if (cubesCollection) cubesCollection->ReturnToPool(cube);
}

void GameBlock::RemoveMatchingCubes(Cube* cube) {
  // Only the first chosen cube counts; with none chosen, `cube` goes alone.
  Cube* selected = selectedCubes.empty() ? nullptr : selectedCubes.front();
  if (selected) selected->Disintegrate();
  cube->Disintegrate();
  if (selected) RemoveFromBlock(selected);
  RemoveFromBlock(cube);
  selectedCubes.clear();
}

void GameBlock::RemoveSpecificCubes(Cube* cube1, Cube* cube2) {
  Deselect();
  cube1->Disintegrate();
  cube2->Disintegrate();
  RemoveFromBlock(cube1);
  RemoveFromBlock(cube2);
  selectedCubes.clear();
}
