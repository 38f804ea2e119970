/*
 * Collects the interface's quads in a CPU array and draws them with OpenGL in the order they were
 * added. After Init, a frame goes Begin, AddQuad, End; Flush runs when the array is full and at
 * End, and cuts each batch into runs for DrawRun. Init compiles the one program able to draw
 * everything. ReadyNext adds the leaner programs one per call, and ReadyPicture readies the
 * pictures DrawRun has noted; until then DrawRun falls back to the full program.
 */
#include "engine/backend/sdl/ui_batch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "engine/backend/sdl/glyph_atlas.h"
#include "engine/backend/sdl/ui_shaders.h"

namespace engine::sdl {
namespace {

// Compile points the samplers at these units once; Flush and DrawUnseen must bind the picture and
// the atlas to the same ones.
constexpr int kImageUnit = 0;
constexpr int kGlyphUnit = 1;
constexpr std::size_t kExpectedBatches = 64;

}  // namespace

namespace {

// GL names an offset into the bound buffer by a pointer value.
const void* at(std::size_t offset) {
  return reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

bool UiBatch::Compile(Program program, std::string* error) {
  // In the order of Program: plain, glyphs, picture, both.
  static const std::string kFragments[kPrograms] = {
      ui_shaders::Fragment(false, false), ui_shaders::Fragment(false, true),
      ui_shaders::Fragment(true, false), ui_shaders::Fragment(true, true)};
  std::string why;
  programs_[program] = CompileProgram(dialect_, ui_shaders::kVertex, kFragments[program], &why);
  if (!programs_[program]) {
    if (error) *error = "the interface shader: " + why;
    return false;
  }
  // glUniform calls act on the program in use, and the sampler units then stay with it, so drawing
  // need not set them again.
  glUseProgram(programs_[program]);
  // A sampler a shader does not have is location -1, which GL ignores.
  glUniform1i(glGetUniformLocation(programs_[program], "u_image"), kImageUnit);
  glUniform1i(glGetUniformLocation(programs_[program], "u_glyphs"), kGlyphUnit);
  drawableSizeLocations_[program] = glGetUniformLocation(programs_[program], "u_drawableSize");
  boundProgram_ = -1;
  return true;
}

// Shutdown first releases what an earlier Init made. The full program must compile, since DrawRun
// falls back to it; the others are left to ReadyNext.
bool UiBatch::Init(GlslDialect dialect, std::string* error) {
  Shutdown();
  dialect_ = dialect;
  if (!Compile(kPictureAndGlyphs, error)) {
    Shutdown();
    return false;
  }
  ready_[kPictureAndGlyphs] = true;

  // The stand-in picture: 4x4 and its two smaller levels, all clear.
  const Color32 clear[16] = {};
  glGenTextures(1, &standIn_);
  glBindTexture(GL_TEXTURE_2D, standIn_);
  // Sides 4, 2 and 1 make a complete mipmap chain, without which the mipmapped filter below could
  // not sample the texture.
  for (GLint level = 0, side = 4; side >= 1; ++level, side /= 2)
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);

  // Every quad is two triangles over its four vertices; the pattern never changes.
  std::vector<std::uint16_t> indices(static_cast<std::size_t>(kMaxQuads) * 6);
  for (int q = 0; q < kMaxQuads; ++q) {
    // Quad 1 gets indices 4 5 6, 4 6 7. Being 16 bits wide, they limit kMaxQuads to 16384, whose
    // last vertex is 65535.
    const auto v = static_cast<std::uint16_t>(q * 4);
    const std::uint16_t quad[6] = {
        v, static_cast<std::uint16_t>(v + 1), static_cast<std::uint16_t>(v + 2),
        v, static_cast<std::uint16_t>(v + 2), static_cast<std::uint16_t>(v + 3)};
    std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q) * 6);
  }
  glGenBuffers(1, &indexBuffer_);
  glGenVertexArrays(kBuffers, vertexArrays_);
  glGenBuffers(kBuffers, vertexBuffers_);
  for (int b = 0; b < kBuffers; ++b) {
    glBindVertexArray(vertexArrays_[b]);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers_[b]);
    glBufferData(GL_ARRAY_BUFFER, kMaxQuads * 4 * sizeof(UiVertex), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          at(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), at(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          at(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          at(offsetof(UiVertex, glyph)));
    // The element buffer belongs to the vertex array; once bound here it stays.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    if (b == 0)
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                   indices.data(), GL_STATIC_DRAW);
  }
  glBindVertexArray(0);

  // Full size from the start: AddQuad writes by index and hands out pointers that a reallocation
  // would break.
  vertices_.resize(static_cast<std::size_t>(kMaxQuads) * 4);
  kinds_.resize(static_cast<std::size_t>(kMaxQuads));
  batches_.reserve(kExpectedBatches);
  return true;
}

// Zero names are skipped and deleted ones set to zero, so this works after a failed Init and when
// called twice.
void UiBatch::Shutdown() {
  for (unsigned& program : programs_) {
    if (program) glDeleteProgram(program);
    program = 0;
  }
  std::fill(std::begin(ready_), std::end(ready_), false);
  readyFailed_ = false;
  readyPictureCount_ = wantedPictureCount_ = 0;
  boundProgram_ = -1;
  if (standIn_) glDeleteTextures(1, &standIn_);
  standIn_ = 0;
  if (vertexArrays_[0]) glDeleteVertexArrays(kBuffers, vertexArrays_);
  if (vertexBuffers_[0]) glDeleteBuffers(kBuffers, vertexBuffers_);
  for (int b = 0; b < kBuffers; ++b) vertexArrays_[b] = vertexBuffers_[b] = 0;
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
  indexBuffer_ = 0;
  vertices_ = {};
  kinds_ = {};
  batches_ = {};
}

// `atlas` is borrowed until End. The viewport and GL state are set but no pixels cleared, and
// quads still waiting from before are dropped.
void UiBatch::Begin(glm::ivec2 drawableSize, GlyphAtlas& atlas) {
  atlas_ = &atlas;
  drawableSize_ = drawableSize;
  quads_ = quadsTotal_ = drawCalls_ = 0;
  texelSamples_ = 0;
  batches_.clear();
  glViewport(0, 0, drawableSize.x, drawableSize.y);
  SetDrawState();
}

// Without a depth test the drawing order decides what covers what. Colours are premultiplied:
// half-transparent white, 0.5 in all four channels, gives 0.5 over black and 0.5 + 0.5 = 1 over
// white.
void UiBatch::SetDrawState() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// True also after a failed compile: it means nothing is left to ready, not that every program can
// be used. DrawRun checks ready_ for that.
bool UiBatch::programsReady() const {
  return readyFailed_ ||
         std::all_of(std::begin(ready_), std::end(ready_), [](bool r) { return r; });
}

bool UiBatch::PictureReady(unsigned picture) const {
  return std::find(readyPictures_, readyPictures_ + readyPictureCount_, picture) !=
         readyPictures_ + readyPictureCount_;
}

int UiBatch::programsCompiled() const {
  return static_cast<int>(
      std::count_if(std::begin(programs_), std::end(programs_), [](unsigned p) { return p != 0; }));
}

// Compiles at most one program per call, which spreads the cost. A failure is reported once; later
// calls return true at the first check.
bool UiBatch::ReadyNext(GlyphAtlas& atlas, std::string* error) {
  if (programsReady()) return true;
  // Those of the layers over the whole window first: the dimming sheets, then the backdrops.
  for (const Program program : {kPlain, kPicture, kGlyphs}) {
    if (ready_[program]) continue;
    if (!Compile(program, error)) {
      readyFailed_ = true;
      return false;
    }
    DrawUnseen(program, atlas, standIn_);
    ready_[program] = true;
    return true;
  }
  return true;
}

// Does nothing until the picture program has been compiled, so a wanted picture stays on the list
// until then.
void UiBatch::ReadyPicture(unsigned picture, GlyphAtlas& atlas) {
  if (!programs_[kPicture] || PictureReady(picture)) return;
  DrawUnseen(kPicture, atlas, picture);
  unsigned* const wantedEnd = wantedPictures_ + wantedPictureCount_;
  unsigned* const wanted = std::find(wantedPictures_, wantedEnd, picture);
  if (wanted != wantedEnd) {
    std::copy(wanted + 1, wantedEnd, wanted);
    --wantedPictureCount_;
  }
  if (readyPictureCount_ < kPictures) readyPictures_[readyPictureCount_++] = picture;
}

// Draws one transparent quad with the state, vertex layout and texture units of Flush, so that
// work a driver puts off until a program's first draw happens here.
void UiBatch::DrawUnseen(Program program, GlyphAtlas& atlas, unsigned picture) {
  // A whole tile of the rasteriser and parts of its neighbours, as a real quad covers.
  constexpr float kSide = 80.0f;
  const glm::vec2 corners[4] = {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}};
  UiVertex quad[4];
  for (int i = 0; i < 4; ++i) {
    quad[i].position = corners[i];
    quad[i].uv = corners[i] / kSide;
    quad[i].color = Color32{0, 0, 0, 0};  // premultiplied to nothing: the pixels stay as they are
  }
  // The machine code depends on the atlas's storage too: it must have some, as at a real draw.
  atlas.Upload();
  SetDrawState();
  // The viewport stays this small until the next Begin, so this must not come between a Begin and
  // its End.
  glViewport(0, 0, static_cast<GLsizei>(kSide), static_cast<GLsizei>(kSide));
  glBindVertexArray(vertexArrays_[nextBuffer_]);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers_[nextBuffer_]);
  nextBuffer_ = (nextBuffer_ + 1) % kBuffers;
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(quad), quad);
  glActiveTexture(GL_TEXTURE0 + kGlyphUnit);
  glBindTexture(GL_TEXTURE_2D, atlas.texture());
  glActiveTexture(GL_TEXTURE0 + kImageUnit);
  glBindTexture(GL_TEXTURE_2D, picture);
  glUseProgram(programs_[program]);
  glUniform2f(drawableSizeLocations_[program], kSide, kSide);
  boundProgram_ = -1;
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, at(0));
  glBindVertexArray(0);
}

// Returns the quad's four vertices, which the caller must fill before the next AddQuad or End, as
// either may draw the array and start it over.
UiVertex* UiBatch::AddQuad(UiQuadKind kind, unsigned picture) {
  if (quads_ == kMaxQuads) Flush();
  // Quads without a picture fit in any batch, and a batch without one takes the first it meets.
  // Plain, picture 5, glyph, picture 7 makes two batches: three quads with 5, then one with 7.
  if (kind != UiQuadKind::Picture) picture = 0;
  Batch* batch = batches_.empty() ? nullptr : &batches_.back();
  if (!batch || (picture && batch->picture && batch->picture != picture)) {
    batches_.push_back({picture, quads_, 0});
    batch = &batches_.back();
  }
  if (picture) batch->picture = picture;
  ++batch->quadCount;
  ++quadsTotal_;
  kinds_[static_cast<std::size_t>(quads_)] = kind;
  return &vertices_[static_cast<std::size_t>(quads_++) * 4];
}

void UiBatch::End() {
  Flush();
  atlas_ = nullptr;
}

// `kinds` is a set of UiQuadKind bits. Plain with glyphs gives kGlyphs, a picture alone kPicture,
// a picture with anything else kPictureAndGlyphs.
UiBatch::Program UiBatch::ProgramFor(unsigned kinds) {
  const auto has = [kinds](UiQuadKind kind) { return (kinds & static_cast<unsigned>(kind)) != 0; };
  if (!has(UiQuadKind::Picture)) return has(UiQuadKind::Glyph) ? kGlyphs : kPlain;
  // A plain rectangle beside a picture samples the atlas's solid block.
  return has(UiQuadKind::Glyph) || has(UiQuadKind::Plain) ? kPictureAndGlyphs : kPicture;
}

void UiBatch::Flush() {
  if (quads_ == 0 || !programs_[kPictureAndGlyphs]) return;
  atlas_->Upload();
  glBindVertexArray(vertexArrays_[nextBuffer_]);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers_[nextBuffer_]);
  nextBuffer_ = (nextBuffer_ + 1) % kBuffers;
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quads_) * 4 * sizeof(UiVertex),
                  vertices_.data());
  glActiveTexture(GL_TEXTURE0 + kGlyphUnit);
  glBindTexture(GL_TEXTURE_2D, atlas_->texture());
  // This unit is left active so that binding a picture in the loop does not replace the atlas.
  glActiveTexture(GL_TEXTURE0 + kImageUnit);
  // Other code may have changed the GL program since the last flush, and Begin the drawable size,
  // so the first run sets both.
  boundProgram_ = -1;
  for (const Batch& batch : batches_) {
    if (batch.picture) glBindTexture(GL_TEXTURE_2D, batch.picture);
    // Runs of the batch's quads: a quad joins the run unless a large quad, its own or one
    // already in the run, would then be drawn by a shader sampling more than it needs.
    int first = batch.firstQuad;
    unsigned kinds = 0;
    bool large = false;
    float pixels = 0.0f;
    const int end = batch.firstQuad + batch.quadCount;
    for (int q = batch.firstQuad; q < end; ++q) {
      const unsigned kind = static_cast<unsigned>(kinds_[static_cast<std::size_t>(q)]);
      const UiVertex* v = &vertices_[static_cast<std::size_t>(q) * 4];
      // The bounding box stands for the area, so the order of the corners does not matter; a
      // rotated quad counts as larger than it is.
      const glm::vec2 lo =
          glm::min(glm::min(v[0].position, v[1].position), glm::min(v[2].position, v[3].position));
      const glm::vec2 hi =
          glm::max(glm::max(v[0].position, v[1].position), glm::max(v[2].position, v[3].position));
      const float quadPixels = (hi.x - lo.x) * (hi.y - lo.y);
      const bool quadLarge = quadPixels >= kLargeQuadPixels;
      const Program merged = ProgramFor(kinds | kind);
      // A small glyph after a large picture would widen the run to both textures, so the run is
      // cut. Small glyphs and small pictures stay together in one draw.
      const bool widens = kinds != 0 && merged != ProgramFor(kinds) && (quadLarge || large);
      // Small glyphs, then a large plain quad: the run's program would stay kGlyphs, but the plain
      // quad alone needs just kPlain, so it starts its own run.
      const bool overpays = kinds != 0 && quadLarge && merged != ProgramFor(kind);
      if (widens || overpays) {
        DrawRun(first, q - first, pixels, ProgramFor(kinds), batch.picture);
        first = q;
        kinds = 0;
        large = false;
        pixels = 0.0f;
      }
      kinds |= kind;
      large = large || quadLarge;
      pixels += quadPixels;
    }
    DrawRun(first, end - first, pixels, ProgramFor(kinds), batch.picture);
  }
  glBindVertexArray(0);
  quads_ = 0;
  batches_.clear();
}

void UiBatch::DrawRun(int firstQuad, int quadCount, float pixels, Program program,
                      unsigned picture) {
  if (quadCount == 0) return;
  // Until its lean shader is ready, the one sampling both draws the run: the same pixels.
  if (program == kPicture && !PictureReady(picture)) {
    // A picture is noted once, and while ready and wanted ones together number fewer than
    // kPictures; past that it stays with the full program.
    const bool wanted = std::find(wantedPictures_, wantedPictures_ + wantedPictureCount_,
                                  picture) != wantedPictures_ + wantedPictureCount_;
    if (!wanted && !readyFailed_ && wantedPictureCount_ + readyPictureCount_ < kPictures)
      wantedPictures_[wantedPictureCount_++] = picture;
    program = kPictureAndGlyphs;
  }
  if (!ready_[program]) program = kPictureAndGlyphs;
  // Texture samples per pixel, in the order of Program. The program really used counts: a 100 by
  // 100 picture costs 10000 with kPicture, 20000 with the fallback.
  constexpr int kSamples[kPrograms] = {0, 1, 1, 2};
  texelSamples_ += std::lround(pixels) * kSamples[program];
  // Each program holds its own copy of the uniform, so the size is set at every change of program;
  // consecutive runs sharing one skip both calls.
  if (boundProgram_ != program) {
    glUseProgram(programs_[program]);
    glUniform2f(drawableSizeLocations_[program], static_cast<float>(drawableSize_.x),
                static_cast<float>(drawableSize_.y));
    boundProgram_ = program;
  }
  // Six indices of two bytes per quad: quad 10 starts at index 60, byte 120.
  const std::size_t firstIndex = static_cast<std::size_t>(firstQuad) * 6;
  glDrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_SHORT,
                 at(firstIndex * sizeof(std::uint16_t)));
  ++drawCalls_;
}

}  // namespace engine::sdl
