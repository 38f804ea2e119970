#include "engine/backend/sdl/gl_texture_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/shared_gl_worker.h"
#include "engine/backend/sdl/testing/hidden_window.h"
#include "engine/render/texture.h"

namespace engine::sdl {
namespace {

using GlTextureCacheTest = testing::HiddenWindowTest;

GLint MinificationOf(GLuint id) {
  GLint filter = 0;
  glBindTexture(GL_TEXTURE_2D, id);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  return filter;
}

// The cube pictures (the 2048-px design atlas, the 128-px face-down picture) are all sampled
// through mipmaps, so that one compiled cube shader serves every one of them; a small picture
// (a 64-px tile) is sampled as it stands.
TEST_F(GlTextureCacheTest, CubePicturesAreSampledThroughMipmapsAndSmallOnesAsTheyStand) {
  struct Case {
    int size;
    GLint filter;
  };
  const Case cases[] = {
      {2048, GL_LINEAR_MIPMAP_LINEAR}, {128, GL_LINEAR_MIPMAP_LINEAR}, {64, GL_LINEAR}};
  GlTextureCache cache;
  for (const Case& c : cases) {
    auto picture = std::make_shared<Texture>("Picture", c.size, c.size);
    const GLuint id = cache.Get(picture);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(MinificationOf(id), c.filter) << c.size << " px";
  }
  cache.Clear();
}

// The levels of a random picture uploaded here or on a worker, each checked against the level
// above.
void CheckLevels(Window& window, bool onWorker) {
  constexpr int kWidth = 512;
  constexpr int kHeight = 288;
  auto texture = std::make_shared<Texture>("atlas", kWidth, kHeight);
  std::uint32_t seed = 12345;
  for (Color32& c : texture->writablePixels()) {
    seed = seed * 1664525u + 1013904223u;
    c = {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
         static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(seed >> 4)};
  }
  std::vector<Color32> level = texture->pixels();
  texture->SetReadable(false);
  texture->Apply();

  GlTextureCache cache;
  GLuint id = 0;
  if (onWorker) {
    SharedGlWorker worker;
    std::string error;
    ASSERT_TRUE(worker.Start(window.handle(), window.context(), &error)) << error;
    worker.Post([&] { id = GlTextureCache::UploadElsewhere(*texture); });
    worker.WaitForAll();
    worker.Stop();
    EXPECT_TRUE(texture->hasPixels()) << "the copy goes only once adopted";
    cache.Adopt(texture, id);
    EXPECT_TRUE(cache.Holds(*texture));
    EXPECT_EQ(cache.Get(texture), id);
  } else {
    id = cache.Get(texture);
  }
  ASSERT_NE(id, 0u);
  EXPECT_FALSE(texture->hasPixels());
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  int width = kWidth, height = kHeight;
  for (int index = 1; index <= 4; ++index) {
    SCOPED_TRACE("level " + std::to_string(index));
    const int w = width / 2, h = height / 2;
    std::vector<Color32> expected(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const auto at = [&](int dx, int dy) {
          return level[static_cast<std::size_t>(2 * y + dy) * width + 2 * x + dx];
        };
        const Color32 q[4] = {at(0, 0), at(1, 0), at(0, 1), at(1, 1)};
        const auto mean = [&q](std::uint8_t Color32::*channel) {
          return static_cast<std::uint8_t>(
              (q[0].*channel + q[1].*channel + q[2].*channel + q[3].*channel + 2) / 4);
        };
        expected[static_cast<std::size_t>(y) * w + x] = {mean(&Color32::r), mean(&Color32::g),
                                                         mean(&Color32::b), mean(&Color32::a)};
      }
    }
    std::vector<Color32> uploaded(expected.size());
    glGetTexImage(GL_TEXTURE_2D, index, GL_RGBA, GL_UNSIGNED_BYTE, uploaded.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(uploaded, expected);
    level = expected;
    width = w;
    height = h;
  }
  cache.Clear();
}

// A large picture's smaller levels are each texel the rounded mean of the 2x2 texels it covers
// in the level above, down to level 4 (a 128-pixel atlas tile is 8 pixels there); an unreadable
// texture (the design atlas) keeps no memory copy once the GL has its own. The same whether it
// is uploaded here or by a worker's context and adopted.
TEST_F(GlTextureCacheTest, EachMipmapIsTheRoundedMeanOfTheLevelAboveAndAnUnreadableCopyGoes) {
  for (const bool onWorker : {false, true}) {
    SCOPED_TRACE(onWorker ? "uploaded on a worker" : "uploaded here");
    CheckLevels(window(), onWorker);
  }
}

}  // namespace
}  // namespace engine::sdl
