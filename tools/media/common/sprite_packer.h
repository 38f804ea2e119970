#pragma once
// Many small pictures packed into one sheet, so that the interface draws from one texture in a
// handful of draws. Each sprite is ringed by copies of its own edge pixels (extrusion), so that
// filtering at its edge, or a little way past it, never picks up a neighbour.

#include <array>
#include <string>
#include <vector>

#include "tools/media/common/image.h"

namespace media {

// Nine-slice borders in pixels, in the sheet file's order: left, bottom, right, top. All zero
// for a sprite that only ever scales whole.
using SliceBorder = std::array<int, 4>;

struct SpriteArt {
  std::string name;
  Image image;
  SliceBorder border{0, 0, 0, 0};
};

struct PlacedSprite {
  std::string name;
  int x = 0;  // from the sheet's top-left corner
  int y = 0;
  int width = 0;
  int height = 0;
  SliceBorder border{0, 0, 0, 0};
};

struct PackedSheet {
  Image picture;
  std::vector<PlacedSprite> sprites;  // in the order given
  int extrusion = 0;

  // Each sprite with its extruded ring: the islands whose clear pixels take their colour from
  // that sprite alone (ToTexture).
  std::vector<PixelBounds> Cells() const;
  // The sheet as a texture, every sprite's clear pixels coloured from its own.
  engine::Texture ToTexture(std::string name) const;
};

// Packs `sprites` tallest first (ties by name, so the layout never depends on the order given),
// each as high up the sheet as it fits, leftmost first, with `extrusion` pixels of copied edge
// round each. The sheet is `width` wide and as tall as the next power of two that holds it
// all. Throws std::invalid_argument for a sprite wider than the sheet.
PackedSheet PackSprites(const std::vector<SpriteArt>& sprites, int width, int extrusion);

}  // namespace media
