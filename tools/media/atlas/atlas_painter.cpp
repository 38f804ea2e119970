/*
 * Paints the atlas of design tiles: a row for each catalogue family, a column for each of its
 * members, with the pictures rendered from the emoji font. PaintAtlas checks the catalogue as it
 * goes and gives back either the finished atlas or a reason, not a partly painted image. A tile is
 * built from back to front: frame colour, rounded panel, light rim, the picture's blurred shadow,
 * the picture. Pixels hold premultiplied alpha, so colours written straight into an image go
 * through Premultiply first. The hidden tile takes the same path with fixed colours.
 */
#include "tools/media/atlas/atlas_painter.h"

#include <algorithm>
#include <cmath>

#include "game/block/cube_atlas.h"
#include "tools/media/common/resample.h"
#include "tools/media/common/shapes.h"

namespace media {
namespace {

// TileOrigin places columns by this product, so the last column ends exactly at the atlas's right
// edge.
static_assert(kAtlasSize == kTileSize * CubeAtlas::kColumns);

constexpr float kPanelRadius = 18.0f;
// The design's visible part is fitted into a square of this side, centred on the panel.
constexpr int kDesignBox = 98;
// The blur margin follows from this: ceil(2.5 * 3) = 8 pixels on each side.
constexpr float kShadowSigma = 2.5f;
// Rounded to whole pixels where it is used: lround(2.5) moves the shadow down by 3.
constexpr float kShadowDrop = 2.5f;

const glm::vec2 kTileCentre(kTileSize * 0.5f);

Distance PanelShape() {
  return RoundedBox(kTileCentre, glm::vec2(kTileSize * 0.5f - kTileMargin), kPanelRadius);
}

// The design's visible part scaled to fit the box, keeping its proportions.
Image FitDesign(const Image& design, int box) {
  const PixelBounds bounds = OpaqueBounds(design);
  // A design with nothing visible has empty bounds, and the scale below would divide by zero.
  if (bounds.width == 0) return Image(1, 1);
  // The longer side fills the box: visible bounds of 120 by 60 in a box of 98 become 98 by 49. A
  // very thin shape, such as 200 by 1, would round to a height of 0, hence the minimum of 1.
  const float scale =
      static_cast<float>(box) / static_cast<float>(std::max(bounds.width, bounds.height));
  const int width = std::max(1, static_cast<int>(std::lround(bounds.width * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(bounds.height * scale)));
  return Resample(design, static_cast<float>(bounds.x), static_cast<float>(bounds.y),
                  static_cast<float>(bounds.width), static_cast<float>(bounds.height), width,
                  height);
}

// The picture's silhouette in `colour`, blurred: the soft shadow it casts.
Image SoftShadow(const Image& picture, const Colour& colour, float sigma, int margin) {
  Image silhouette(picture.width(), picture.height());
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      silhouette.at(x, y) = Premultiply(WithAlpha(colour, colour.a * picture.at(x, y).a));
  return GaussianBlur(silhouette, sigma, margin);
}

// Paints `picture` centred on the tile over its own soft shadow.
void PlaceWithShadow(Image& tile, const Image& picture, const Colour& shadowColour) {
  const int x = (kTileSize - picture.width()) / 2;
  const int y = (kTileSize - picture.height()) / 2 - 1;  // a touch up: the shadow falls below
  const int margin = static_cast<int>(std::ceil(kShadowSigma * 3));
  const Image shadow = SoftShadow(picture, shadowColour, kShadowSigma, margin);
  // The blurred image extends beyond the picture by the margin on each side, so its origin moves
  // back by as much. With a margin of 8 and a drop of 3 it lands at x - 8, y - 5.
  Composite(tile, shadow, x - margin, y - margin + static_cast<int>(std::lround(kShadowDrop)));
  Composite(tile, picture, x, y);
}

void PaintBacking(Image& tile, const Colour& frame, const Colour& panelTop,
                  const Colour& panelBottom) {
  // Covers the whole tile, so the frame colour stays visible around the panel and outside its
  // rounded corners.
  for (Pixel& p : tile.pixels()) p = Premultiply(frame);
  const Distance panel = PanelShape();
  Paint(tile, panel, Vertical(panelTop, panelBottom, kTileMargin, kTileSize - kTileMargin));
  // A thin light rim along the panel's upper edge, fading downwards, gives it the soft,
  // slightly raised look.
  const Colour light = Lighten(panelTop, 0.6f);
  Paint(tile, Outline(panel, 2.0f),
        Vertical(WithAlpha(light, 0.6f), WithAlpha(light, 0.0f), kTileMargin, kTileSize * 0.6f));
}

}  // namespace

glm::ivec2 TileOrigin(int textureIndex) {
  // Indices run row by row: index kColumns is the first tile of the second row, at (0, kTileSize).
  return {(textureIndex % CubeAtlas::kColumns) * kTileSize,
          (textureIndex / CubeAtlas::kColumns) * kTileSize};
}

Colour FamilyColour(const CatalogueFamily& family) {
  const glm::vec4 c = glm::clamp(family.qualityColor, glm::vec4(0.0f), glm::vec4(1.0f));
  // The tile is a cube's face: it is always opaque, whatever alpha the catalogue gives.
  return {c.r, c.g, c.b, 1.0f};
}

Image PaintDesignTile(const Image& design, const Colour& familyColour) {
  Image tile(kTileSize, kTileSize);
  PaintBacking(tile, familyColour, Lighten(familyColour, 0.72f), Lighten(familyColour, 0.48f));
  PlaceWithShadow(tile, FitDesign(design, kDesignBox),
                  WithAlpha(Darken(familyColour, 0.6f), 0.45f));
  return tile;
}

Image PaintHiddenTile(const Image& mark) {
  const Colour frame = Hex("#4453A8");
  Image tile(kTileSize, kTileSize);
  PaintBacking(tile, frame, Hex("#8593E8"), Hex("#6070D2"));
  Image tinted = FitDesign(mark, 70);
  const Colour cream = Hex("#FFF1E6");
  // Keeps only the mark's alpha and replaces its own colours, so any picture serves as a stencil.
  for (Pixel& p : tinted.pixels()) p = Premultiply(WithAlpha(cream, p.a));
  PlaceWithShadow(tile, tinted, WithAlpha(Darken(frame, 0.5f), 0.5f));
  return tile;
}

std::optional<Image> PaintAtlas(const DesignCatalogue& catalogue, const FontFace& emoji,
                                std::string* error) {
  const auto fail = [&](std::string message) {
    // The caller may pass null when it does not want the reason.
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  if (catalogue.families.size() > static_cast<std::size_t>(CubeAtlas::kRows))
    return fail("the catalogue has " + std::to_string(catalogue.families.size()) +
                " families; the atlas has rows for " + std::to_string(CubeAtlas::kRows));
  // Only the rows the catalogue fills: an empty row would cost its pixels at every start.
  Image atlas(kAtlasSize,
              CubeAtlas::RowsFor(static_cast<int>(catalogue.families.size())) * kTileSize);
  for (std::size_t f = 0; f < catalogue.families.size(); ++f) {
    const CatalogueFamily& family = catalogue.families[f];
    // One member too many would get the index of the next row's first tile and be painted over by
    // the next family, or fall below the atlas in the last row.
    if (family.members.size() > static_cast<std::size_t>(CubeAtlas::kColumns))
      return fail("the family \"" + family.familyName + "\" has " +
                  std::to_string(family.members.size()) + " designs; a row holds " +
                  std::to_string(CubeAtlas::kColumns));
    const Colour colour = FamilyColour(family);
    for (std::size_t m = 0; m < family.members.size(); ++m) {
      const CatalogueDesign& design = family.members[m];
      const std::string who =
          "the design \"" + design.name + "\" of the family \"" + family.familyName + "\"";
      const std::optional<char32_t> codePoint = ParseCodePoint(design.codePoint);
      if (!codePoint)
        return fail(who + " has no code point (\"" + design.codePoint +
                    "\" is not a hexadecimal code point)");
      std::string reason;
      const std::optional<Image> picture = emoji.Render(*codePoint, 0, &reason);
      if (!picture) return fail(who + " cannot be drawn: " += reason);
      // A design's place in the catalogue decides its tile, so reordering families or members
      // moves the pictures. A family shorter than the row leaves its remaining tiles unpainted.
      const glm::ivec2 origin =
          TileOrigin(static_cast<int>(f) * CubeAtlas::kColumns + static_cast<int>(m));
      Composite(atlas, PaintDesignTile(*picture, colour), origin.x, origin.y);
    }
  }
  return atlas;
}

}  // namespace media
