#pragma once
// Gathers the interface's quads for a frame into one vertex buffer and draws them in as few
// calls as it can: consecutive quads share a draw until one needs another picture. Glyphs and
// plain rectangles come from the glyph atlas, bound beside the picture, so they never break a
// batch. An upload holds 16384 quads; a frame with more draws in several.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/gl_program.h"
#include "engine/render/texture.h"

namespace engine::sdl {

class GlyphAtlas;

struct UiVertex {
  glm::vec2 position{0.0f};  // drawable pixels
  glm::vec2 uv{0.0f};        // picture fractions, or atlas texels for a glyph quad
  Color32 color;             // straight alpha
  std::uint8_t glyph = 0;    // 255: samples the glyph atlas
  std::uint8_t grey = 0;     // 255: drawn in grey
  std::uint8_t unused[2] = {0, 0};
};
static_assert(sizeof(UiVertex) == 24);

class UiBatch {
 public:
  // 4 vertices each (16-bit indices reach them all), in four copies (the three buffers and the
  // one they are filled from): 2.4 MB, held in the process by a software renderer. The busiest
  // frames of the window tests' scripts draw about 4,600 quads; a frame past this many draws on
  // in another draw, from the next buffer.
  static constexpr int kMaxQuads = 6144;

  // Compiles the shader and makes the buffers; needs a current context.
  bool Init(GlslDialect dialect, std::string* error);
  void Shutdown();

  // Starts a frame for a drawable of that size, with the atlas whose texture glyph quads sample.
  // Sets the state the interface draws with: blending premultiplied, no depth test, no culling.
  void Begin(glm::ivec2 drawableSize, GlyphAtlas& atlas);
  // Four vertices to fill, lower-left, lower-right, upper-right, upper-left. `picture` is the
  // texture an image quad samples; 0 for a quad that samples only the glyph atlas.
  UiVertex* AddQuad(unsigned picture);
  // Draws what is left.
  void End();

  int drawCalls() const { return drawCalls_; }
  int quads() const { return quadsTotal_; }

 private:
  struct Batch {
    unsigned picture = 0;
    int firstQuad = 0;
    int quadCount = 0;
  };

  void Flush();

  // Uploads take turns among a few buffers, so that writing one never waits for the driver to
  // finish drawing from it, nor makes it hand out fresh memory as orphaning a buffer would.
  static constexpr int kBuffers = 3;

  unsigned program_ = 0;
  unsigned vertexArrays_[kBuffers] = {};
  unsigned vertexBuffers_[kBuffers] = {};
  int nextBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  unsigned white_ = 0;  // what `u_image` samples in a batch of glyph quads only
  int drawableSizeLocation_ = -1;

  GlyphAtlas* atlas_ = nullptr;
  glm::ivec2 drawableSize_{0};
  std::vector<UiVertex> vertices_;
  std::vector<Batch> batches_;
  int quads_ = 0;
  int quadsTotal_ = 0;
  int drawCalls_ = 0;
};

}  // namespace engine::sdl
