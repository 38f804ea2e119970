#pragma once
// Gathers the interface's quads for a frame into one vertex buffer and draws them in few calls,
// each with the shader that samples only what its quads need (ui_shaders.h). Consecutive quads
// share a draw until one needs another picture: glyphs and plain rectangles come from the glyph
// atlas, bound beside the picture, so small ones never break a run. A large quad (a panel, a
// dimming sheet, a backdrop) is another matter: its pixels are the frame's cost, so it never
// shares a draw whose shader samples a texture it does not need, nor makes small quads beside
// it pay for one. An upload holds kMaxQuads quads; a frame with more draws in several.
//
// Start-up compiles only the shader that samples both textures: it draws every kind of quad,
// the same pixels as the leaner ones, and the first screen needs nothing else. A software
// driver (Mesa's llvmpipe) builds a shader's machine code at its first draw, tens of
// milliseconds each, so the leaner shaders are made ready later (ReadyNext, one a call: compiled
// and drawn once, unseen) and a draw takes its lean shader only once that one is ready.

#include <cstdint>
#include <span>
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

// What a quad samples.
enum class UiQuadKind : std::uint8_t {
  Plain = 1,    // nothing: a rectangle of its colour
  Glyph = 2,    // the glyph atlas
  Picture = 4,  // the picture it names
};

class UiBatch {
 public:
  // A quad of at least this many pixels is large (see above): a draw costs less than sampling
  // a texture needlessly over a 64-pixel square.
  static constexpr float kLargeQuadPixels = 64.0f * 64.0f;

  // 4 vertices each (16-bit indices reach them all), in four copies (the three buffers and the
  // one they are filled from): 2.4 MB, held in the process by a software renderer. The busiest
  // frames of the window tests' scripts draw about 4,600 quads; a frame past this many draws on
  // in another draw, from the next buffer.
  static constexpr int kMaxQuads = 6144;

  // Compiles the shader that samples both textures and makes the buffers; needs a current
  // context.
  bool Init(GlslDialect dialect, std::string* error);
  void Shutdown();

  // Whether nothing is left to be made ready (nothing once a shader has failed): the lean
  // shaders (ReadyNext), and the lean picture shader with each picture it was wanted for
  // (ReadyPicture).
  bool allReady() const { return programsReady() && (readyFailed_ || wantedPictureCount_ == 0); }
  bool programsReady() const;
  // The pictures runs drew with the shader sampling both since the lean one had not yet drawn
  // with their kind, oldest first.
  std::span<const unsigned> wantedPictures() const {
    return {wantedPictures_, static_cast<std::size_t>(wantedPictureCount_)};
  }
  // Draws the lean picture shader once, unseen, with `picture` (wanted or not), once the lean
  // shaders are ready: later runs with it take the lean shader.
  void ReadyPicture(unsigned picture, GlyphAtlas& atlas);
  // Compiles the next lean shader and draws it once where it cannot be seen (a transparent quad
  // in the corner of whatever is bound, in the state the interface draws with), so that the
  // driver has its machine code before a frame needs it. Goes before the frame's clear. False,
  // with `error`, when it fails: its quads go on being drawn by the shader sampling both.
  bool ReadyNext(GlyphAtlas& atlas, std::string* error);
  // Shader programs compiled since Init, all told.
  int programsCompiled() const;

  // Starts a frame for a drawable of that size, with the atlas whose texture glyph quads sample.
  // Sets the state the interface draws with: blending premultiplied, no depth test, no culling.
  void Begin(glm::ivec2 drawableSize, GlyphAtlas& atlas);
  // Four vertices to fill, lower-left, lower-right, upper-right, upper-left. `picture` is the
  // texture a Picture quad samples; the others take 0.
  UiVertex* AddQuad(UiQuadKind kind, unsigned picture = 0);
  // Draws what is left.
  void End();

  int drawCalls() const { return drawCalls_; }
  int quads() const { return quadsTotal_; }
  // Texture samples the frame's draws asked for, counted from the quads' bounding boxes (what
  // a software renderer spends most of a pixel on).
  long texelSamples() const { return texelSamples_; }

 private:
  struct Batch {
    unsigned picture = 0;
    int firstQuad = 0;
    int quadCount = 0;
  };

  // The fragment shaders, by what they sample.
  enum Program { kPlain, kGlyphs, kPicture, kPictureAndGlyphs, kPrograms };
  static Program ProgramFor(unsigned kinds);

  void Flush();
  void DrawRun(int firstQuad, int quadCount, float pixels, Program program, unsigned picture);
  bool Compile(Program program, std::string* error);
  void DrawUnseen(Program program, GlyphAtlas& atlas, unsigned picture);
  bool PictureReady(unsigned picture) const;
  static void SetDrawState();

  // Uploads take turns among a few buffers, so that writing one never waits for the driver to
  // finish drawing from it, nor makes it hand out fresh memory as orphaning a buffer would.
  static constexpr int kBuffers = 3;

  GlslDialect dialect_ = GlslDialect::Desktop330;
  unsigned programs_[kPrograms] = {};
  int drawableSizeLocations_[kPrograms] = {-1, -1, -1, -1};
  bool ready_[kPrograms] = {};  // compiled and drawn once here
  bool readyFailed_ = false;
  int boundProgram_ = -1;
  // A picture of the kind the interface's are (premultiplied RGBA with every mipmap level,
  // filtered trilinear, clamped): bound for the unseen draws, since the machine code a
  // software driver builds depends on the kind of texture sampled.
  unsigned standIn_ = 0;
  // The machine code also depends on the picture's kind (its size a power of two or not, its
  // levels): the pictures the lean picture shader has drawn with here, and those a run drew
  // with the shader sampling both instead, to be drawn with it unseen next. Past this many a
  // picture is drawn by the shader sampling both.
  static constexpr int kPictures = 8;
  unsigned readyPictures_[kPictures] = {};
  int readyPictureCount_ = 0;
  unsigned wantedPictures_[kPictures] = {};
  int wantedPictureCount_ = 0;
  unsigned vertexArrays_[kBuffers] = {};
  unsigned vertexBuffers_[kBuffers] = {};
  int nextBuffer_ = 0;
  unsigned indexBuffer_ = 0;

  GlyphAtlas* atlas_ = nullptr;
  glm::ivec2 drawableSize_{0};
  std::vector<UiVertex> vertices_;
  std::vector<UiQuadKind> kinds_;  // each quad's, beside its vertices
  std::vector<Batch> batches_;
  int quads_ = 0;
  int quadsTotal_ = 0;
  int drawCalls_ = 0;
  long texelSamples_ = 0;
};

}  // namespace engine::sdl
