#pragma once
// The block of the picture-search game: three families, each limited to three designs.

#include "game/block/game_block.h"

class PictureSearchGameBlock : public GameBlock {
 public:
  static constexpr int kFamilies = 3;
  static constexpr int kDesignsPerFamily = 3;

  void LayoutCubes(const glm::vec3& origin) override;
};
