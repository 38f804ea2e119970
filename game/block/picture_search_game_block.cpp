/*
 * Lays out a block from a small choice of unlocked families, drawing a limited number of designs
 * from each, and leaves the placing to the base class. It runs inside CreateBlock, after the size
 * and positions are set.
 */
#include "game/block/picture_search_game_block.h"

#include "engine/random/random.h"
#include "engine/scene/transform.h"
#include "game/block/cubes_collection.h"

void PictureSearchGameBlock::LayoutCubes(const glm::vec3& origin) {
  transform().SetPosition(origin);
  cubePairs.clear();
  cubes.clear();
  if (!cubesCollection) return;
  std::vector<Family*> remaining = cubesCollection->UnlockedFamiliesSelection(kFamilies);
  if (!remaining.empty()) {
    // 216 cubes and 3 families give 72 / 2 + 1 = 37 pairs each, slightly more than the block
    // holds.
    const int pairsPerFamily = (totalCubes / static_cast<int>(remaining.size())) / 2 + 1;
    while (!remaining.empty()) {
      const int index = engine::Random::Range(0, static_cast<int>(remaining.size()));
      const std::vector<CubePair> drawn = cubesCollection->GetFamilyLimitedCubesForGameBlock(
          *remaining[index], kDesignsPerFamily, pairsPerFamily);
      cubePairs.insert(cubePairs.end(), drawn.begin(), drawn.end());
      remaining.erase(remaining.begin() + index);
    }
  }
  cubePositions.CreatePositionsCopy(isOddNumberBlock);
  PlaceDrawnPairs();
}
