#pragma once
// The GL copies of engine textures. A texture is uploaded the first time it is drawn and again
// whenever its version moves on (Texture::Apply); large ones get mipmaps, so a design stays
// readable on a far, small cube. An unreadable texture's memory copy is freed once uploaded.
// Copies of textures nobody else holds any more are freed.
// Needs the GL context current for every call.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace engine::sdl {

class GlTextureCache {
 public:
  // Textures at least this wide and high get mipmaps: the design atlas and the face-down
  // picture (128 px) alike, so that the cube shader samples both the same way and a software
  // driver's machine code for one serves the other (no second compile at the first face-down
  // cube).
  static constexpr int kMipmapSize = 128;

  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GL texture for `texture`, uploaded if new or changed; 0 for none.
  GLuint Get(const std::shared_ptr<Texture>& texture);
  // On a context that shares this one's objects (a worker's, SharedGlWorker): a new GL texture
  // of `texture`, uploaded as Get uploads a fresh one and finished (glFinish) before it returns,
  // so that the frames never pay for it. The memory copy stays for Adopt to let go.
  static GLuint UploadElsewhere(const Texture& texture);
  // Takes `id`, made by UploadElsewhere and finished there, as the copy of `texture`.
  void Adopt(const std::shared_ptr<Texture>& texture, GLuint id);
  // Whether `texture` has a copy here.
  bool Holds(const Texture& texture) const;
  // Frees the copies of textures dropped by everyone else.
  void ForgetUnused();
  // Frees every copy; the context must be current.
  void Clear();
  std::size_t size() const { return entries_.size(); }
  // The GL name of the `index`th copy held, index < size().
  GLuint IdAt(std::size_t index) const { return entries_[index].id; }

 private:
  struct Entry {
    std::shared_ptr<Texture> texture;
    GLuint id = 0;
    std::uint64_t version = 0;
  };
  // The levels of a fresh texture are made as they stand in GL; a changed one overwrites them.
  static void Upload(const Texture& texture, GLuint id, bool fresh);

  std::vector<Entry> entries_;
};

}  // namespace engine::sdl
