/*
 * Checks the packer and the sheet's file text on small generated pictures, with no image files or
 * golden output. Each test builds sprites, packs them and compares the placements or pixels with
 * rules worked out in the test itself. The file test goes one step further: it turns the packed
 * sheet into text and parses that with the game's own record type, so writer and reader are held
 * to the same format.
 */
#include "tools/media/common/sprite_packer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/json/json.h"
#include "tools/media/common/sprite_sheet_file.h"

namespace media {
namespace {

SpriteArt Solid(std::string name, int width, int height, float red) {
  Image image(width, height);
  for (Pixel& p : image.pixels()) p = Premultiply({red, 0.5f, 0.25f, 1});
  return {std::move(name), std::move(image)};
}

// Grows both rectangles by the extrusion and tests them on each axis. The comparisons are strict,
// so cells that merely touch do not count: with extrusion 2, a sprite at x = 2 and 8 wide has a
// cell ending at 12, and a neighbour at x = 14 has one starting at 12.
bool CellsOverlap(const PlacedSprite& a, const PlacedSprite& b, int extrusion) {
  return a.x - extrusion < b.x + b.width + extrusion &&
         b.x - extrusion < a.x + a.width + extrusion &&
         a.y - extrusion < b.y + b.height + extrusion &&
         b.y - extrusion < a.y + a.height + extrusion;
}

// Sizes come from remainders, so they are varied yet the same on every run: widths stay within 8
// to 97 and heights within 6 to 75. For i = 3 the sprite is 8 + 21 = 29 wide and 6 + 19 = 25 high.
// The names are unique, which lets a test look a sprite up by name.
std::vector<SpriteArt> Mixed() {
  std::vector<SpriteArt> sprites;
  for (int i = 0; i < 30; ++i) {
    // Appended, not "S" + ...: GCC 12 at -O3 warns of a false overlap in that operator+.
    std::string name = "S";
    name += std::to_string(i);
    sprites.push_back(
        Solid(name, 8 + (i * 37) % 90, 6 + (i * 53) % 70, static_cast<float>(i) / 30.0f));
  }
  return sprites;
}

TEST(SpritePackerTest, SpritesAndTheirExtrudedRingsNeverOverlapAndStayOnTheSheet) {
  const std::vector<SpriteArt> sprites = Mixed();
  const PackedSheet sheet = PackSprites(sprites, 256, 2);
  ASSERT_EQ(sheet.sprites.size(), sprites.size());
  EXPECT_EQ(sheet.picture.width(), 256);
  const int h = sheet.picture.height();
  // A power of two has a single bit set, so 256 & 255 is 0. A height of 0 would also pass here,
  // but the bounds checked for each sprite below rule it out.
  EXPECT_EQ(h & (h - 1), 0) << "a power of two";
  for (std::size_t i = 0; i < sheet.sprites.size(); ++i) {
    const PlacedSprite& a = sheet.sprites[i];
    EXPECT_EQ(a.name, sprites[i].name);
    EXPECT_GE(a.x, 2);
    EXPECT_GE(a.y, 2);
    EXPECT_LE(a.x + a.width + 2, sheet.picture.width());
    EXPECT_LE(a.y + a.height + 2, sheet.picture.height());
    for (std::size_t j = i + 1; j < sheet.sprites.size(); ++j)
      EXPECT_FALSE(CellsOverlap(a, sheet.sprites[j], 2)) << a.name << " " << sheet.sprites[j].name;
  }
}

TEST(SpritePackerTest, EachSpriteIsRingedByCopiesOfItsOwnEdge) {
  // Red changes with x and green with y, so no two pixels match and a ring copied from the wrong
  // row or column shows up.
  Image gradient(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) gradient.at(x, y) = Premultiply({x / 4.0f, y / 2.0f, 0, 1});
  const PackedSheet sheet =
      PackSprites({{"Gradient", gradient}, Solid("Other", 5, 3, 1.0f)}, 32, 2);
  const PlacedSprite& placed = sheet.sprites[0];
  // Runs two pixels past the picture on each side. Clamping names the nearest edge pixel, so the
  // ring's corner at (-2, -2) must equal pixel (0, 0).
  for (int y = -2; y < 5; ++y) {
    for (int x = -2; x < 7; ++x) {
      const Pixel& edge = gradient.at(std::clamp(x, 0, 4), std::clamp(y, 0, 2));
      const Pixel& onSheet = sheet.picture.at(placed.x + x, placed.y + y);
      EXPECT_FLOAT_EQ(onSheet.r, edge.r) << x << "," << y;
      EXPECT_FLOAT_EQ(onSheet.g, edge.g) << x << "," << y;
    }
  }
}

TEST(SpritePackerTest, TheLayoutDependsOnTheSpritesNotOnTheOrderGiven) {
  std::vector<SpriteArt> forward = Mixed();
  std::vector<SpriteArt> backward(forward.rbegin(), forward.rend());
  const PackedSheet a = PackSprites(forward, 256, 2);
  const PackedSheet b = PackSprites(backward, 256, 2);
  for (const PlacedSprite& sprite : a.sprites) {
    const auto twin = std::find_if(b.sprites.begin(), b.sprites.end(),
                                   [&](const PlacedSprite& s) { return s.name == sprite.name; });
    // Must be an ASSERT: the lines after it dereference the iterator.
    ASSERT_NE(twin, b.sprites.end());
    EXPECT_EQ(twin->x, sprite.x);
    EXPECT_EQ(twin->y, sprite.y);
  }
  EXPECT_THROW(PackSprites({Solid("Wide", 300, 4, 0)}, 256, 2), std::invalid_argument);
}

TEST(SpriteSheetFileTest, TheFileReadsBackWithEverySpriteAndRefusesNamesTheGameCannotUse) {
  std::vector<SpriteArt> sprites = {Solid("Panel", 20, 20, 1), Solid("ButtonPrimary", 12, 8, 0)};
  // Four different values, so that two swapped sides would fail the comparison below.
  sprites[0].border = {6, 7, 8, 9};
  const PackedSheet sheet = PackSprites(sprites, 64, 2);
  const auto file = engine::Json::Read<SpriteSheetFile>(SpriteSheetJson("Interface", sheet));
  EXPECT_EQ(file.texture, "Interface");
  EXPECT_EQ(file.width, 64);
  EXPECT_EQ(file.height, sheet.picture.height());
  ASSERT_EQ(file.sprites.size(), 2u);
  EXPECT_EQ(file.sprites[0].name, "ButtonPrimary");  // in name order
  const SpriteSheetEntry& panel = file.sprites[1];
  EXPECT_EQ(panel.name, "Panel");
  EXPECT_EQ(panel.x, sheet.sprites[0].x);
  EXPECT_EQ(panel.y, sheet.sprites[0].y);
  EXPECT_EQ(panel.w, 20);
  EXPECT_EQ(panel.h, 20);
  EXPECT_EQ(panel.border, (std::vector<int>{6, 7, 8, 9}));

  for (const char* bad : {"panel", "Panel Dark", "Panel\"", ""}) {
    // Packed outside the EXPECT_THROW: packing has to accept the name, and the refusal has to come
    // from writing the file.
    const PackedSheet named = PackSprites({Solid(bad, 4, 4, 0)}, 16, 2);
    EXPECT_THROW(SpriteSheetJson("Interface", named), std::invalid_argument) << bad;
  }
  const PackedSheet twice = PackSprites({Solid("Panel", 4, 4, 0), Solid("Panel", 4, 4, 0)}, 16, 2);
  EXPECT_THROW(SpriteSheetJson("Interface", twice), std::invalid_argument);
}

}  // namespace
}  // namespace media
