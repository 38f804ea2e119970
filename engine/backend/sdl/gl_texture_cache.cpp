#include "engine/backend/sdl/gl_texture_cache.h"

#include <algorithm>

#include "engine/backend/sdl/mipmap_levels.h"
#include "engine/render/texture.h"

namespace engine::sdl {
namespace {

// A tile of the design atlas is 128 pixels; past this level a tile is smaller than 8 pixels and
// its neighbours would bleed into it.
constexpr GLint kMaxMipmapLevel = 4;

bool WantsMipmaps(const Texture& texture) {
  return texture.width() >= GlTextureCache::kMipmapSize &&
         texture.height() >= GlTextureCache::kMipmapSize;
}

}  // namespace

GlTextureCache::~GlTextureCache() {
  // The context may be gone by now, and the GL names with it; Clear() while it is current.
  entries_.clear();
}

void GlTextureCache::Upload(const Texture& texture, GLuint id, bool fresh) {
  if (!texture.hasPixels()) return;  // freed after an earlier upload: the GL copy stands
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const bool mipmaps = WantsMipmaps(texture);
  if (fresh) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipmaps ? kMaxMipmapLevel : 0);
  }
  // Rows bottom-up, as GL reads them.
  auto level = [fresh](GLint index, int width, int height, const Color32* pixels) {
    if (fresh)
      glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   pixels);
    else
      glTexSubImage2D(GL_TEXTURE_2D, index, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  };
  int width = texture.width();
  int height = texture.height();
  level(0, width, height, texture.pixels().data());
  if (!mipmaps) return;
  // Made here rather than by glGenerateMipmap: a software driver makes them through scratch
  // copies of the whole texture, which stay in the process's memory.
  const Color32* larger = texture.pixels().data();
  std::vector<Color32> levels[2];
  for (GLint index = 1; index <= kMaxMipmapLevel && (width > 1 || height > 1); ++index) {
    std::vector<Color32>& smaller = levels[index % 2];
    HalveLevel(larger, width, height, smaller);
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);
    level(index, width, height, smaller.data());
    larger = smaller.data();
  }
}

GLuint GlTextureCache::Get(const std::shared_ptr<Texture>& texture) {
  if (!texture) return 0;
  for (Entry& entry : entries_) {
    if (entry.texture != texture) continue;
    if (entry.version != texture->version()) {
      Upload(*texture, entry.id, false);
      entry.version = texture->version();
      if (!texture->readable()) texture->ReleasePixels();
    }
    return entry.id;
  }
  Entry entry{texture, 0, texture->version()};
  glGenTextures(1, &entry.id);
  Upload(*texture, entry.id, true);
  if (!texture->readable()) texture->ReleasePixels();
  entries_.push_back(std::move(entry));
  return entries_.back().id;
}

bool GlTextureCache::Holds(const Texture& texture) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& entry) { return entry.texture.get() == &texture; });
}

void GlTextureCache::ForgetUnused() {
  std::erase_if(entries_, [](Entry& entry) {
    if (entry.texture.use_count() > 1) return false;
    glDeleteTextures(1, &entry.id);
    return true;
  });
}

void GlTextureCache::Clear() {
  for (Entry& entry : entries_) glDeleteTextures(1, &entry.id);
  entries_.clear();
}

}  // namespace engine::sdl
