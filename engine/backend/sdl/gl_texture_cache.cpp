#include "engine/backend/sdl/gl_texture_cache.h"

#include <algorithm>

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
    const int w = std::max(width / 2, 1);
    const int h = std::max(height / 2, 1);
    std::vector<Color32>& smaller = levels[index % 2];
    smaller.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        const Color32 q[4] = {larger[static_cast<std::size_t>(y0) * width + x0],
                              larger[static_cast<std::size_t>(y0) * width + x1],
                              larger[static_cast<std::size_t>(y1) * width + x0],
                              larger[static_cast<std::size_t>(y1) * width + x1]};
        auto mean = [&q](std::uint8_t Color32::*channel) {
          return static_cast<std::uint8_t>(
              (q[0].*channel + q[1].*channel + q[2].*channel + q[3].*channel + 2) / 4);
        };
        smaller[static_cast<std::size_t>(y) * w + x] = {mean(&Color32::r), mean(&Color32::g),
                                                        mean(&Color32::b), mean(&Color32::a)};
      }
    }
    level(index, w, h, smaller.data());
    larger = smaller.data();
    width = w;
    height = h;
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
