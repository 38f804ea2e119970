#pragma once
// The interface's pictures on the graphics card: each Texture the interface draws is uploaded
// the first time it is drawn and again whenever its version moves on, with its alpha
// premultiplied (so that filtering never bleeds the colour of clear pixels into an edge) and
// with mipmaps (so that art shrunk onto a small window stays smooth). An unreadable texture's
// memory copy is freed once uploaded (the interface sheet in the window).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace engine::sdl {

class GlTextureCache;

class UiTextureCache {
 public:
  ~UiTextureCache();
  // The 3D view's cache, for the unreadable textures it holds (the design atlas): their memory
  // copy went with its upload, so the interface draws from its copy. Such textures are opaque
  // where they are drawn, so its straight alpha draws the same.
  void ShareWith(GlTextureCache* scene) { scene_ = scene; }
  // The GL texture holding `texture`'s current pixels; needs a current context.
  unsigned Get(const std::shared_ptr<Texture>& texture);
  // Frees the GL textures of Textures no one holds any more.
  void DropUnused();
  // Frees every GL texture; the context must be current.
  void ReleaseAll();

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    unsigned id = 0;
    std::uint64_t version = 0;
  };
  void Upload(const Texture& texture, Entry& entry);

  std::vector<Entry> entries_;
  GlTextureCache* scene_ = nullptr;
};

}  // namespace engine::sdl
