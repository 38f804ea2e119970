#include "engine/backend/sdl/gl_texture_cache.h"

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
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const bool mipmaps = WantsMipmaps(texture);
  if (fresh) {
    // Rows bottom-up, as GL reads them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipmaps ? kMaxMipmapLevel : 0);
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA,
                    GL_UNSIGNED_BYTE, texture.pixels().data());
  }
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

GLuint GlTextureCache::Get(const std::shared_ptr<Texture>& texture) {
  if (!texture) return 0;
  for (Entry& entry : entries_) {
    if (entry.texture != texture) continue;
    if (entry.version != texture->version()) {
      Upload(*texture, entry.id, false);
      entry.version = texture->version();
    }
    return entry.id;
  }
  Entry entry{texture, 0, texture->version()};
  glGenTextures(1, &entry.id);
  Upload(*texture, entry.id, true);
  entries_.push_back(std::move(entry));
  return entries_.back().id;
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
