// The committed design atlas against what the game samples from it: every design's tile must
// sit exactly where the pool cube's texture coordinates (and the design's sprite) point.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include "engine/render/mesh_filter.h"
#include "engine/render/packed_picture.h"
#include "engine/scene/scene_object.h"
#include "game/block/cube.h"
#include "game/block/cube_atlas.h"
#include "game/block/cubes_collection.h"
#include "game/block/uv_mapper.h"
#include "game/testing/game_test_world.h"

namespace {

struct PixelRect {
  int x = 0;
  int y = 0;  // from the bottom, as texture rows run
  int width = 0;
  int height = 0;
};

// The pixels of `texture` that texture coordinates spanning [min, max] sample.
PixelRect Sampled(const engine::Texture& texture, glm::vec2 min, glm::vec2 max) {
  const auto pixel = [](float fraction, int size) {
    const float exact = fraction * static_cast<float>(size);
    EXPECT_NEAR(exact, std::round(exact), 1e-3f) << "a tile edge between pixels";
    return static_cast<int>(std::lround(exact));
  };
  const int x0 = pixel(min.x, texture.width()), x1 = pixel(max.x, texture.width());
  const int y0 = pixel(min.y, texture.height()), y1 = pixel(max.y, texture.height());
  return {x0, y0, x1 - x0, y1 - y0};
}

int Distance(engine::Color32 a, engine::Color32 b) {
  return std::max(
      {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

engine::Color32 Bytes(const glm::vec4& colour) {
  const auto byte = [](float c) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
  };
  return {byte(colour.r), byte(colour.g), byte(colour.b), 255};
}

TEST(AtlasPictureTest, EachDesignsTileSitsWhereItsCubeAndItsSpriteSampleBackedByItsFamilyColour) {
  GameTestWorld world;
  std::string error;
  const auto atlas = engine::LoadPackedPicture(
      GameTestWorld::ShippedAssets() / "textures" / "CubesSpritesImage.pixels",
      UVMapper::kAtlasTextureName, &error);
  ASSERT_NE(atlas, nullptr) << error;
  ASSERT_NE(CubesCollection::Instance(), nullptr);
  // Sixteen 128-pixel tiles a row, a row per family and no empty rows.
  ASSERT_EQ(atlas->width(), 2048);
  ASSERT_EQ(atlas->height(), 128 * static_cast<int>(CubesCollection::Instance()->families.size()));

  CubesCollection::CubesByFamilyName();  // builds the pool
  const auto& designs = CubesCollection::cubes();
  ASSERT_FALSE(designs.empty());
  // Kept as text in a hash set: GCC 12 at -O3 takes the ordered comparison of byte vectors for
  // an overread (-Werror=stringop-overread), which stops the release build.
  std::unordered_set<std::string> middles;
  for (const Cube* cube : designs) {
    const std::string design = cube->sceneObject().name();
    SCOPED_TRACE(design);
    const auto* filter = cube->sceneObject().GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    glm::vec2 min(1.0f), max(0.0f);
    for (const glm::vec2& uv : filter->uvs()) {
      min = glm::min(min, uv);
      max = glm::max(max, uv);
    }
    const PixelRect tile = Sampled(*atlas, min, max);
    ASSERT_EQ(tile.width, 128);
    ASSERT_EQ(tile.height, 128);
    // The design's sprite (the preview, the collection) shows the same tile.
    const engine::Sprite& sprite = CubesCollection::CubeSprites()[cube->textureIndex()];
    EXPECT_EQ(sprite.texture, UVMapper::kAtlasTextureName);
    const PixelRect spriteTile = Sampled(*atlas, sprite.uv.min, sprite.uv.max());
    EXPECT_EQ(spriteTile.x, tile.x);
    EXPECT_EQ(spriteTile.y, tile.y);

    // The band round the tile is the family's quality colour, on all four sides.
    const engine::Color32 family = Bytes(cube->family->qualityColor);
    const int mid = tile.width / 2;
    for (const auto& [dx, dy] :
         {std::pair{2, mid}, {tile.width - 3, mid}, {mid, 2}, {mid, tile.height - 3}}) {
      EXPECT_LE(Distance(atlas->GetPixel(tile.x + dx, tile.y + dy), family), 1)
          << "at " << dx << "," << dy << " of the tile";
    }
    // The middle shows the design: not a flat fill, and unlike every other design's.
    std::string middle;
    int lightest = 0, darkest = 255 * 3, seeThrough = 0;
    for (int y = tile.y + 40; y < tile.y + 88; ++y) {
      for (int x = tile.x + 40; x < tile.x + 88; ++x) {
        const engine::Color32 c = atlas->GetPixel(x, y);
        if (c.a != 255) ++seeThrough;
        middle += static_cast<char>(c.r);
        middle += static_cast<char>(c.g);
        middle += static_cast<char>(c.b);
        lightest = std::max(lightest, c.r + c.g + c.b);
        darkest = std::min(darkest, c.r + c.g + c.b);
      }
    }
    EXPECT_EQ(seeThrough, 0) << "a cube face is opaque";
    EXPECT_GT(lightest - darkest, 90);
    EXPECT_TRUE(middles.insert(middle).second) << "the same picture as another design";
  }
}

}  // namespace
