#pragma once
// Where a design sits in the atlas that pictures every design: sixteen cells per row, one row
// per family of the catalogue (at most sixteen), numbered row by row from the top-left, cell =
// family index x 16 + member. The atlas holds only the rows the catalogue fills, so its height,
// and with it every cell's texture fractions, follows the number of families. The atlas
// generator, the cube meshes, the sprite sheet and the disintegration effect all follow this
// layout.

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/ui/rect.h"

namespace CubeAtlas {

constexpr int kColumns = 16;
// The most rows an atlas may have: families beyond them have no pictures.
constexpr int kRows = 16;
constexpr int kCells = kColumns * kRows;
// The pictures as the atlas generator draws them: square tiles of this many pixels a side.
constexpr int kTilePixels = 128;
constexpr int kPixels = kTilePixels * kColumns;

// The rows of the atlas of a catalogue of `families` families: never none, so that even an
// empty catalogue has a picture to draw.
constexpr int RowsFor(int families) {
  return std::clamp(families, 1, kRows);
}

// The cell of `textureIndex` in texture fractions (v up) of an atlas of `rows` rows.
inline engine::Rect CellUV(int textureIndex, int rows) {
  const int column = textureIndex % kColumns;
  const int row = textureIndex / kColumns;
  const glm::vec2 size(1.0f / kColumns, 1.0f / static_cast<float>(rows));
  const glm::vec2 min(column * size.x, 1.0f - static_cast<float>(row + 1) * size.y);
  return engine::Rect{min, size};
}

}  // namespace CubeAtlas
