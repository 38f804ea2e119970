#pragma once
// Where a design sits in the square atlas that pictures every design: sixteen cells per row,
// sixteen rows, numbered row by row from the top-left, cell = family index x 16 + member. The
// atlas generator, the cube meshes, the sprite sheet and the disintegration effect all follow
// this layout.

#include <glm/glm.hpp>

#include "engine/ui/rect.h"

namespace CubeAtlas {

constexpr int kColumns = 16;
constexpr int kRows = 16;
constexpr int kCells = kColumns * kRows;
// The pictures as the atlas generator draws them: square tiles of this many pixels a side.
constexpr int kTilePixels = 128;
constexpr int kPixels = kTilePixels * kColumns;

// The cell of `textureIndex` in texture fractions (v up).
inline engine::Rect CellUV(int textureIndex) {
  const int column = textureIndex % kColumns;
  const int row = textureIndex / kColumns;
  const glm::vec2 size(1.0f / kColumns, 1.0f / kRows);
  const glm::vec2 min(column * size.x, 1.0f - (row + 1) * size.y);
  return engine::Rect{min, size};
}

}  // namespace CubeAtlas
