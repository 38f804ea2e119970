#pragma once
// The design atlas "CubesSpritesImage": one 128-pixel tile per design, sixteen per row, a row
// per family in catalogue order and no more rows, numbered from the top-left (CubeAtlas). Each tile
// is backed all round by its family's quality colour, so that families read apart at a glance; the
// design sits on a lighter rounded panel inside it with a soft shadow, large enough to read
// when a cube is only ~24 pixels on screen.
//
// The look of a face-down cube is a picture of its own ("HiddenCube"): a face-down cube maps
// the whole of its texture onto every face.

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "game/block/cube_atlas.h"
#include "tools/media/atlas/design_catalogue.h"
#include "tools/media/common/font_face.h"
#include "tools/media/common/image.h"

namespace media {

constexpr int kTileSize = CubeAtlas::kTilePixels;
constexpr int kAtlasSize = CubeAtlas::kPixels;  // the width; the height is a row per family
// The band of pure family colour round every tile's panel.
constexpr int kTileMargin = 7;

// The top-left pixel of the tile for `textureIndex`, from the picture's top-left corner.
glm::ivec2 TileOrigin(int textureIndex);

Colour FamilyColour(const CatalogueFamily& family);

// One design's tile from the design's picture (any size; its visible part is fitted).
Image PaintDesignTile(const Image& design, const Colour& familyColour);

// The face-down look, with `mark` (white coverage, e.g. a question mark glyph) in its middle.
Image PaintHiddenTile(const Image& mark);

// Every design of the catalogue drawn from `emoji`. nullopt, with `error` naming the design,
// when a code point is malformed or missing from the font, or the catalogue does not fit.
std::optional<Image> PaintAtlas(const DesignCatalogue& catalogue, const FontFace& emoji,
                                std::string* error);

}  // namespace media
