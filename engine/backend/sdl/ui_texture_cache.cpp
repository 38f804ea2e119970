/*
 * Keeps a flat list of entries, each tying a weakly held Texture to a GL name and the version last
 * uploaded. Get searches the list, and Upload refills the GL texture on a miss or a changed
 * version. DropUnused deletes the names of expired textures but leaves their slots for Get to
 * reuse. Destruction deletes no GL objects, so ReleaseAll has to run first, while the context is
 * current.
 */
#include "engine/backend/sdl/ui_texture_cache.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/backend/sdl/gl_texture_cache.h"
#include "engine/backend/sdl/mipmap_levels.h"

namespace engine::sdl {

UiTextureCache::~UiTextureCache() = default;

unsigned UiTextureCache::Get(const std::shared_ptr<Texture>& texture) {
  if (!texture) return 0;
  if (scene_ && !texture->readable() && scene_->Holds(*texture)) return scene_->Get(texture);
  Entry* free = nullptr;
  for (Entry& entry : entries_) {
    const std::shared_ptr<Texture> source = entry.source.lock();
    // An expired entry locks to null and cannot match, since a null texture has already returned.
    if (source == texture) {
      if (entry.version != texture->version()) Upload(*texture, entry);
      return entry.id;
    }
    if (!source && !free) free = &entry;
  }
  if (!free) {
    entries_.push_back({});
    free = &entries_.back();
  }
  free->source = texture;
  Upload(*texture, *free);
  if (!texture->readable()) texture->ReleasePixels();
  return free->id;
}

void UiTextureCache::Upload(const Texture& texture, Entry& entry) {
  if (!entry.id) glGenTextures(1, &entry.id);
  // Recorded before the early return, so a texture without pixels is not sent here again by every
  // Get.
  entry.version = texture.version();
  // A texture whose memory copy is gone keeps what was uploaded from it.
  if (!texture.hasPixels()) return;
  // Only for the upload: a picture's copy can be tens of megabytes (the design atlas).
  std::vector<Color32> premultiplied(texture.pixels().size());
  std::transform(texture.pixels().begin(), texture.pixels().end(), premultiplied.begin(),
                 [](Color32 c) {
                   // Adding 127 rounds to nearest: v = 100 with a = 127 gives 12827 / 255 = 50,
                   // where plain division would give 49.
                   const auto times = [a = c.a](std::uint8_t v) {
                     return static_cast<std::uint8_t>((v * a + 127) / 255);
                   };
                   return Color32{times(c.r), times(c.g), times(c.b), c.a};
                 });
  glBindTexture(GL_TEXTURE_2D, entry.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  int width = texture.width();
  int height = texture.height();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               premultiplied.data());
  // Every level down to 1x1, as glGenerateMipmap would make them, but without its shaders.
  std::vector<Color32> smaller;
  for (GLint level = 1; width > 1 || height > 1; ++level) {
    // Reads the level above at its old size, so width and height are halved only afterwards: 5x2
    // gives 2x1, then 1x1.
    HalveLevel(premultiplied.data(), width, height, smaller);
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 smaller.data());
    premultiplied.swap(smaller);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void UiTextureCache::DropUnused() {
  for (Entry& entry : entries_) {
    if (entry.id && entry.source.expired()) {
      glDeleteTextures(1, &entry.id);
      // Zero makes Upload generate a new name when the slot is reused, and keeps ReleaseAll from
      // deleting the old one again.
      entry.id = 0;
    }
  }
}

void UiTextureCache::ReleaseAll() {
  for (Entry& entry : entries_)
    if (entry.id) glDeleteTextures(1, &entry.id);
  entries_.clear();
}

}  // namespace engine::sdl
