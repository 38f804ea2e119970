#include "engine/backend/sdl/ui_texture_cache.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/mipmap_levels.h"
#include "engine/backend/sdl/testing/hidden_window.h"
#include "engine/render/texture.h"

namespace engine::sdl {
namespace {

using UiTextureCacheTest = testing::HiddenWindowTest;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kGrey{100, 101, 102, 103};
constexpr Color32 kWhite{255, 255, 255, 255};

// A level is the rounded mean of the 2x2 block above each texel; a side of one texel stands in
// for its missing neighbour, and an odd side's last row or column is left out, as GL sizes the
// level below (half, rounded down).
TEST(MipmapLevels, EachTexelIsTheRoundedMeanOfTheBlockAboveIt) {
  struct Case {
    const char* name;
    int width, height;
    std::vector<Color32> larger;
    std::vector<Color32> smaller;
  };
  const Case cases[] = {
      {"2x2", 2, 2, {kRed, kClear, kClear, kClear}, {{64, 0, 0, 64}}},
      {"rounded half up",
       2,
       2,
       {{1, 1, 1, 1}, {2, 2, 2, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}},
       {{1, 1, 1, 1}}},
      {"one column", 1, 2, {kRed, kWhite}, {{255, 128, 128, 255}}},
      {"one row", 2, 1, {kRed, kWhite}, {{255, 128, 128, 255}}},
      {"odd width", 3, 2, {kWhite, kWhite, kRed, kWhite, kWhite, kRed}, {kWhite}},
      {"one texel", 1, 1, {kGrey}, {kGrey}},
      {"4x2",
       4,
       2,
       {kRed, kRed, kWhite, kWhite, kRed, kRed, kGrey, kGrey},
       {kRed, {178, 178, 179, 179}}},
  };
  for (const Case& c : cases) {
    std::vector<Color32> smaller;
    HalveLevel(c.larger.data(), c.width, c.height, smaller);
    EXPECT_EQ(smaller, c.smaller) << c.name;
  }
}

std::vector<Color32> Premultiplied(const std::vector<Color32>& pixels) {
  std::vector<Color32> out;
  for (const Color32 c : pixels) {
    const auto times = [a = c.a](std::uint8_t v) {
      return static_cast<std::uint8_t>((v * a + 127) / 255);
    };
    out.push_back({times(c.r), times(c.g), times(c.b), c.a});
  }
  return out;
}

// An interface picture shrunk onto a small window samples every level down to 1x1, each the
// rounded mean of the premultiplied level above, so no clear texel's colour bleeds into an edge.
TEST_F(UiTextureCacheTest, APictureHasEveryLevelDownToOneTexelEachTheMeanOfTheOneAbove) {
  constexpr int kWidth = 24;
  constexpr int kHeight = 10;
  auto picture = std::make_shared<Texture>("sheet", kWidth, kHeight);
  std::uint32_t seed = 777;
  for (Color32& c : picture->writablePixels()) {
    seed = seed * 1664525u + 1013904223u;
    c = {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
         static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed >> 4)};
  }
  picture->Apply();
  std::vector<Color32> level = Premultiplied(picture->pixels());

  UiTextureCache cache;
  const unsigned id = cache.Get(picture);
  ASSERT_NE(id, 0u);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // 24x10, 12x5, 6x2, 3x1, 1x1.
  const int sizes[][2] = {{24, 10}, {12, 5}, {6, 2}, {3, 1}, {1, 1}};
  for (int index = 0; index < 5; ++index) {
    SCOPED_TRACE("level " + std::to_string(index));
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, index, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, index, GL_TEXTURE_HEIGHT, &h);
    ASSERT_EQ(w, sizes[index][0]);
    ASSERT_EQ(h, sizes[index][1]);
    if (index > 0) {
      std::vector<Color32> expected;
      HalveLevel(level.data(), sizes[index - 1][0], sizes[index - 1][1], expected);
      level = expected;
    }
    std::vector<Color32> uploaded(level.size());
    glGetTexImage(GL_TEXTURE_2D, index, GL_RGBA, GL_UNSIGNED_BYTE, uploaded.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(uploaded, level);
  }
  cache.ReleaseAll();
}

}  // namespace
}  // namespace engine::sdl
