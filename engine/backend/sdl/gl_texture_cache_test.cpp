#include "engine/backend/sdl/gl_texture_cache.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine::sdl
