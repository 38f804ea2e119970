#pragma once
// The glyphs the interface has drawn, rasterised once at the pixel size they are drawn at and
// kept in one single-channel texture, so that all text draws from one texture and a glyph costs
// a lookup after its first use. A small solid block in a corner stands in for plain rectangles,
// which then batch with the text.
//
// Places are in texels, (0, 0) the lower-left corner, and stay put when the atlas grows, so
// quads made before a growth stay right; the shader turns texels into fractions of the current
// size. When even the largest atlas is full, glyphs that do not fit are left out of that frame
// and the atlas starts empty at the next BeginFrame: each label then finds its glyphs again.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/font_face.h"

namespace engine::sdl {

struct AtlasGlyph {
  glm::ivec2 texel{0};    // the bitmap's lower-left texel
  glm::ivec2 size{0};     // 0 for a glyph without ink, such as a space
  glm::ivec2 bearing{0};  // pen to the bitmap's left edge, baseline to its top edge
};

class GlyphAtlas {
 public:
  // The atlas starts at `initialSize` texels square and doubles up to `maxSize`.
  explicit GlyphAtlas(int initialSize = 512, int maxSize = 2048);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Makes the texture; needs a current context. Release frees it.
  void CreateTexture();
  void ReleaseTexture();
  unsigned texture() const { return texture_; }

  // Empties the atlas if it filled up during the last frame.
  void BeginFrame();
  // The glyph `glyph` of face number `face` at `pixelSize`, rasterised through `source` the first
  // time. nullptr when the face cannot draw it or the atlas is full this frame.
  const AtlasGlyph* Get(int face, int pixelSize, std::uint32_t glyph, FontFace& source);
  // Moves on each time the atlas is emptied: places handed out before are gone.
  std::uint32_t generation() const { return generation_; }

  // The centre of the solid block, for plain rectangles.
  glm::vec2 solidTexel() const { return glm::vec2(1.0f); }
  int size() const { return size_; }
  std::size_t glyphCount() const { return glyphs_.size(); }

  // Sends what changed since the last upload to the texture.
  void Upload();

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int x = 0;  // the next free texel along the shelf
  };

  static std::uint64_t KeyOf(int face, int pixelSize, std::uint32_t glyph);
  bool Place(glm::ivec2 size, glm::ivec2& at);
  bool Grow();
  void Clear();
  void MarkDirty(int y, int height);

  int size_;
  int maxSize_;
  std::vector<std::uint8_t> pixels_;  // size_ × size_ coverage, rows from the bottom
  std::vector<Shelf> shelves_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
  std::uint32_t generation_ = 0;
  bool filledUp_ = false;

  unsigned texture_ = 0;
  int textureSize_ = 0;  // the size the texture was last made at
  int dirtyBegin_ = 0;   // rows [dirtyBegin_, dirtyEnd_) changed since the last upload
  int dirtyEnd_ = 0;
};

}  // namespace engine::sdl
