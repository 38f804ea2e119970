/*
 * Holds the atlas painter to two things: the pictures committed under the assets folder, which
 * must match tiles painted afresh from the catalogue and the fonts, and small made-up catalogues,
 * which take PaintAtlas through its layout and its refusals. Pictures are compared after
 * ToTexture, so both sides are 8-bit with rows running bottom-up, and a channel may differ by up
 * to 2. A test that needs a font skips when the font's file is not installed, so a skipped run
 * says nothing about the pictures.
 */
#include "tools/media/atlas/atlas_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/render/packed_picture.h"
#include "engine/render/png_file.h"
#include "game/block/cube_atlas.h"

namespace media {
namespace {

// Both paths are also the tool's defaults. A committed picture can only match a repainted one when
// the same font drew both.
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr const char* kDisplayFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

std::filesystem::path Textures() {
  return std::filesystem::path(LUMARITH_ASSETS_DIR) / "textures";
}

// EXPECT rather than ASSERT, since an ASSERT cannot leave a function that returns a value. A null
// font therefore comes back to the caller, which has to ASSERT on it before using it.
std::unique_ptr<FontFace> OpenFont(const char* path) {
  std::string error;
  auto font = FontFace::Open(path, &error);
  EXPECT_NE(font, nullptr) << error;
  return font;
}

// The largest difference of any channel between `expected` and the block of `actual` whose
// lower-left corner is (x, y).
int LargestDifference(const engine::Texture& actual, int x, int y,
                      const engine::Texture& expected) {
  int largest = 0;
  // The size of `expected` sets the block, so the caller must choose a corner that leaves the
  // whole block inside `actual`.
  for (int ty = 0; ty < expected.height(); ++ty) {
    for (int tx = 0; tx < expected.width(); ++tx) {
      const engine::Color32 a = actual.GetPixel(x + tx, y + ty);
      const engine::Color32 e = expected.GetPixel(tx, ty);
      // The 8-bit channels widen to int before the subtraction, so 3 - 5 gives -2 and counts as 2
      // instead of wrapping round.
      largest = std::max({largest, std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b),
                          std::abs(a.a - e.a)});
    }
  }
  return largest;
}

TEST(AtlasPainterTest, TilesAreNumberedRowByRowFromTheTopLeftLikeTheGamesCells) {
  EXPECT_EQ(TileOrigin(0), glm::ivec2(0, 0));
  // Tile 15 is the last of its row, at 15 * 128 = 1920; tile 16 wraps to the start of the next
  // row.
  EXPECT_EQ(TileOrigin(15), glm::ivec2(1920, 0));
  EXPECT_EQ(TileOrigin(16), glm::ivec2(0, 128));
  EXPECT_EQ(TileOrigin(17), glm::ivec2(128, 128));
  // The atlas is as tall as its rows: the game's cells follow its height, whatever it is.
  for (const int rows : {16, 9, 1}) {
    const int height = rows * 128;
    for (int index = 0; index < rows * 16; ++index) {
      SCOPED_TRACE(std::to_string(rows) + " rows, cell " + std::to_string(index));
      // The game's cell is in texture fractions with v up; the painter's origin is its top-left.
      const engine::Rect cell = CubeAtlas::CellUV(index, rows);
      EXPECT_EQ(TileOrigin(index).x, std::lround(cell.min.x * kAtlasSize));
      // The cell's upper edge in v is turned into a distance from the top. With 9 rows, cell 16
      // ends at v = 8/9, and (1 - 8/9) * 1152 = 128. Rounding is needed because ninths are not
      // exact in a float.
      EXPECT_EQ(TileOrigin(index).y, std::lround((1.0f - cell.max().y) * height));
      EXPECT_EQ(std::lround(cell.size.y * height), 128);
    }
  }
}

// The committed atlas must hold, in each design's cell, that design's own emoji on its
// family's tile: a stale or shifted atlas fails here (run tools/make-media.sh).
TEST(AtlasPainterTest, TheCommittedAtlasShowsEachDesignsOwnEmojiInItsCell) {
  if (!std::filesystem::exists(kEmojiFont)) GTEST_SKIP() << kEmojiFont << " is not installed";
  std::string error;
  const auto catalogue = LoadDesignCatalogue(LUMARITH_ASSETS_DIR, &error);
  ASSERT_TRUE(catalogue) << error;
  const auto atlas =
      engine::LoadPackedPicture(Textures() / "CubesSpritesImage.pixels", "atlas", &error);
  ASSERT_NE(atlas, nullptr) << error;
  // A row of tiles per family and no more.
  const int rows = static_cast<int>(catalogue->families.size());
  ASSERT_EQ(atlas->width(), 2048);
  ASSERT_EQ(atlas->height(), rows * 128);
  const auto emoji = OpenFont(kEmojiFont);
  ASSERT_NE(emoji, nullptr);
  for (std::size_t f = 0; f < catalogue->families.size(); ++f) {
    const CatalogueFamily& family = catalogue->families[f];
    for (std::size_t m = 0; m < family.members.size(); ++m) {
      const CatalogueDesign& design = family.members[m];
      SCOPED_TRACE(family.familyName + " / " + design.name);
      // The size is 0 because a colour font ignores it and answers at its own fixed strike.
      const auto picture = emoji->Render(*ParseCodePoint(design.codePoint), 0, &error);
      ASSERT_TRUE(picture) << error;
      const engine::Texture expected =
          ToTexture(PaintDesignTile(*picture, FamilyColour(family)), "tile");
      // The family picks the row and the member the column, so member 3 of family 2 is cell 2 * 16
      // + 3 = 35.
      const engine::Rect cell = CubeAtlas::CellUV(static_cast<int>(f * 16 + m), rows);
      // No flip here: the cell's min corner and the Texture's pixel (0, 0) are both at the lower
      // left.
      EXPECT_LE(LargestDifference(*atlas, static_cast<int>(std::lround(cell.min.x * 2048)),
                                  static_cast<int>(std::lround(cell.min.y * rows * 128)), expected),
                2);
    }
  }
}

TEST(AtlasPainterTest, TheCommittedFaceDownLookIsTheHiddenTile) {
  if (!std::filesystem::exists(kDisplayFont)) GTEST_SKIP() << kDisplayFont << " is not installed";
  std::string error;
  const auto hidden = engine::LoadPng(Textures() / "HiddenCube.png", "hidden", &error);
  ASSERT_NE(hidden, nullptr) << error;
  const auto display = OpenFont(kDisplayFont);
  ASSERT_NE(display, nullptr);
  // 110 is the size the tool draws the mark at. The two must change together, or the repainted
  // tile no longer matches the committed one.
  const auto mark = display->Render(U'?', 110, &error);
  ASSERT_TRUE(mark) << error;
  const engine::Texture expected = ToTexture(PaintHiddenTile(*mark), "HiddenCube");
  ASSERT_EQ(hidden->width(), kTileSize);
  ASSERT_EQ(hidden->height(), kTileSize);
  EXPECT_LE(LargestDifference(*hidden, 0, 0, expected), 2);
  for (const engine::Color32& c : hidden->pixels()) ASSERT_EQ(c.a, 255) << "a cube face is opaque";
}

// Each family built here gets the same colour, so only the emoji can tell one family's tile from
// another's.
CatalogueFamily Family(std::string name, std::vector<CatalogueDesign> members) {
  return {std::move(name), glm::vec4(0.2f, 0.52f, 1.0f, 1.0f), std::move(members)};
}

TEST(AtlasPainterTest, ADesignTheFontCannotDrawStopsTheRunNamingTheDesign) {
  if (!std::filesystem::exists(kEmojiFont)) GTEST_SKIP() << kEmojiFont << " is not installed";
  const auto emoji = OpenFont(kEmojiFont);
  ASSERT_NE(emoji, nullptr);
  struct Case {
    const char* codePoint;
    const char* reason;
  };
  // The first code point is well formed and fails at the font, so its error carries the code
  // point's name; 1F34G already fails at parsing, on its G.
  const Case cases[] = {{"E0100", "U+E0100"},
                        {"1F34G", "not a hexadecimal code point"},
                        {"", "not a hexadecimal code point"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePoint);
    // The bad design comes last, after two with ordinary code points, so an error that merely
    // named the first family or design would not pass.
    const DesignCatalogue catalogue{
        {Family("Fruit Bowl", {{"Red Apple", "1F34E"}}),
         Family("Odd Things", {{"Pear", "1F350"}, {"Ghost Design", c.codePoint}})}};
    std::string error;
    EXPECT_FALSE(PaintAtlas(catalogue, *emoji, &error));
    EXPECT_NE(error.find("\"Ghost Design\""), std::string::npos) << error;
    EXPECT_NE(error.find("\"Odd Things\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(AtlasPainterTest, TheAtlasHasARowPerFamilyAndNoEmptyRows) {
  if (!std::filesystem::exists(kEmojiFont)) GTEST_SKIP() << kEmojiFont << " is not installed";
  const auto emoji = OpenFont(kEmojiFont);
  ASSERT_NE(emoji, nullptr);
  const DesignCatalogue twoFamilies{
      {Family("Fruit Bowl", {{"Red Apple", "1F34E"}}), Family("Pears", {{"Pear", "1F350"}})}};
  std::string error;
  const auto atlas = PaintAtlas(twoFamilies, *emoji, &error);
  ASSERT_TRUE(atlas) << error;
  EXPECT_EQ(atlas->width(), 2048);
  EXPECT_EQ(atlas->height(), 256);
  // The second family's first design is in the lower row's first tile.
  const engine::Texture texture = ToTexture(*atlas, "atlas");
  const auto tile = emoji->Render(0x1F350, 0, &error);
  ASSERT_TRUE(tile) << error;
  // The lower row covers y 128 to 255 from the top of a 256-pixel picture, which is y 0 to 127 in
  // the bottom-up Texture, hence the corner (0, 0).
  EXPECT_LE(LargestDifference(
                texture, 0, 0,
                ToTexture(PaintDesignTile(*tile, FamilyColour(twoFamilies.families[1])), "tile")),
            2);
}

TEST(AtlasPainterTest, ACatalogueThatOutgrowsTheAtlasIsRefused) {
  if (!std::filesystem::exists(kEmojiFont)) GTEST_SKIP() << kEmojiFont << " is not installed";
  const auto emoji = OpenFont(kEmojiFont);
  ASSERT_NE(emoji, nullptr);
  std::string error;
  // The families are empty, so there is no glyph to fail on and only their number, one above the
  // sixteen rows, can cause the refusal.
  const DesignCatalogue tooManyFamilies{std::vector<CatalogueFamily>(17, Family("F", {}))};
  EXPECT_FALSE(PaintAtlas(tooManyFamilies, *emoji, &error));
  EXPECT_NE(error.find("17 families"), std::string::npos) << error;
  // A seventeenth design would get index 16, the first tile of the next family's row. The code
  // point is one the font can draw, so the count alone must stop the run.
  const DesignCatalogue tooManyDesigns{
      {Family("Crowded", std::vector<CatalogueDesign>(17, {"Pear", "1F350"}))}};
  EXPECT_FALSE(PaintAtlas(tooManyDesigns, *emoji, &error));
  EXPECT_NE(error.find("\"Crowded\" has 17 designs"), std::string::npos) << error;
}

}  // namespace
}  // namespace media
