/*
 * Exercises glyph lookup, packing and growth in memory alone, as no test creates or uploads the
 * texture. The fixture loads one face and shapes a run of letters and digits; the tests pass the
 * resulting glyph indices to Get at pixel sizes of their own. Small atlases make growth and
 * filling come quickly, and generation() shows whether BeginFrame emptied the atlas.
 */
#include "engine/backend/sdl/glyph_atlas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::sdl {
namespace {

class GlyphAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    face = FontFace::Load(std::filesystem::path(LUMARITH_ASSETS_DIR) / "fonts/Inter-Regular.otf",
                          &error);
    ASSERT_NE(face, nullptr) << error;
    face->Shape("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 40,
                Figures::Proportional, glyphs);
  }
  std::unique_ptr<FontFace> face;
  std::vector<ShapedGlyph> glyphs;
};

TEST_F(GlyphAtlasTest, AGlyphIsRasterisedOnceAndKeepsItsPlaceAsTheAtlasGrows) {
  GlyphAtlas atlas(64, 256);
  const AtlasGlyph* first = atlas.Get(0, 40, glyphs[0].glyph, *face);
  ASSERT_NE(first, nullptr);
  // Copied by value: `again` should equal `first`, so comparing through the pointers would miss a
  // changed place.
  const AtlasGlyph copy = *first;
  EXPECT_GT(copy.size.x, 10);
  for (const ShapedGlyph& g : glyphs) ASSERT_NE(atlas.Get(0, 40, g.glyph, *face), nullptr);
  EXPECT_GT(atlas.size(), 64);
  const AtlasGlyph* again = atlas.Get(0, 40, glyphs[0].glyph, *face);
  // Holds across growth because unordered_map keeps its elements' addresses when it rehashes.
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->texel, copy.texel);
  // Another size is another glyph.
  EXPECT_NE(atlas.Get(0, 20, glyphs[0].glyph, *face)->size, copy.size);
}

TEST_F(GlyphAtlasTest, AFullAtlasLeavesTheRestOutAndStartsEmptyNextFrame) {
  GlyphAtlas atlas(64, 128);
  std::size_t placed = 0;
  bool filled = false;
  // Each size makes new keys, so up to 30 * 62 = 1860 glyphs compete for 128 * 128 texels.
  for (int size = 30; size < 60 && !filled; ++size)
    for (const ShapedGlyph& g : glyphs) {
      if (!atlas.Get(0, size, g.glyph, *face)) {
        filled = true;
        break;
      }
      ++placed;
    }
  ASSERT_TRUE(filled);
  const std::uint32_t generation = atlas.generation();
  // Full for the rest of this frame, even for a glyph that might have fitted a gap.
  EXPECT_EQ(atlas.Get(0, 12, glyphs[5].glyph, *face), nullptr);
  atlas.BeginFrame();
  EXPECT_NE(atlas.generation(), generation);
  EXPECT_EQ(atlas.glyphCount(), 0u);
  EXPECT_NE(atlas.Get(0, 40, glyphs[0].glyph, *face), nullptr);
  EXPECT_GT(placed, 10u);
}

TEST_F(GlyphAtlasTest, AGlyphTooBigToShareTheAtlasIsRefusedWithoutFillingIt) {
  GlyphAtlas atlas(64, 128);
  EXPECT_EQ(atlas.Get(0, 300, glyphs[0].glyph, *face), nullptr);
  // Read after the refusal, so an unchanged value past BeginFrame shows the refusal did not mark
  // the atlas full.
  const std::uint32_t generation = atlas.generation();
  atlas.BeginFrame();
  EXPECT_EQ(atlas.generation(), generation);
  EXPECT_NE(atlas.Get(0, 20, glyphs[0].glyph, *face), nullptr);
}

}  // namespace
}  // namespace engine::sdl
