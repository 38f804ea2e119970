/*
 * Collects quads in a CPU-side vertex array and turns them into GL draws. Init builds the lasting
 * GL objects; each frame then runs Begin, the AddQuad calls and End, in that order. AddQuad
 * reserves vertices and extends the list of batches, and Flush uploads the vertices once and
 * issues one draw per batch. Flush also runs in the middle of a frame when the array is full, so
 * quads keep their order across uploads. The quad and draw counts run on from Begin across those
 * flushes.
 */
#include "engine/backend/sdl/ui_batch.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/backend/sdl/glyph_atlas.h"
#include "engine/backend/sdl/ui_shaders.h"

namespace engine::sdl {
namespace {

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

// Starts from Shutdown, so a second Init frees the first one's objects instead of leaking them.
// `error` may be null.
bool UiBatch::Init(GlslDialect dialect, std::string* error) {
  Shutdown();
  std::string why;
  program_ = CompileProgram(dialect, ui_shaders::kVertex, ui_shaders::kFragment, &why);
  if (!program_) {
    if (error) *error = "the interface shader: " + why;
    return false;
  }
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "u_image"), kImageUnit);
  glUniform1i(glGetUniformLocation(program_, "u_glyphs"), kGlyphUnit);
  drawableSizeLocation_ = glGetUniformLocation(program_, "u_drawableSize");

  // Every quad is two triangles over its four vertices; the pattern never changes.
  std::vector<std::uint16_t> indices(static_cast<std::size_t>(kMaxQuads) * 6);
  for (int q = 0; q < kMaxQuads; ++q) {
    // The last quad, 16383, starts at vertex 65532 and ends at 65535, the largest value 16 bits
    // hold, so raising kMaxQuads would wrap the indices.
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

  const Color32 white{255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  vertices_.resize(static_cast<std::size_t>(kMaxQuads) * 4);
  batches_.reserve(kExpectedBatches);
  return true;
}

// Names are zeroed after deletion, so a repeated call finds nothing to delete. The names of an
// array are generated together, so testing the first one stands for all three.
void UiBatch::Shutdown() {
  if (program_) glDeleteProgram(program_);
  if (vertexArrays_[0]) glDeleteVertexArrays(kBuffers, vertexArrays_);
  if (vertexBuffers_[0]) glDeleteBuffers(kBuffers, vertexBuffers_);
  for (int b = 0; b < kBuffers; ++b) vertexArrays_[b] = vertexBuffers_[b] = 0;
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
  if (white_) glDeleteTextures(1, &white_);
  program_ = indexBuffer_ = white_ = 0;
  vertices_ = {};
  batches_ = {};
}

void UiBatch::Begin(glm::ivec2 drawableSize, GlyphAtlas& atlas) {
  atlas_ = &atlas;
  drawableSize_ = drawableSize;
  quads_ = quadsTotal_ = drawCalls_ = 0;
  batches_.clear();
  glViewport(0, 0, drawableSize.x, drawableSize.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

UiVertex* UiBatch::AddQuad(unsigned picture) {
  // A full array is drawn now; Flush sets quads_ back to 0 and empties the batches, so the new
  // quad opens a batch of its own.
  if (quads_ == kMaxQuads) Flush();
  Batch* batch = batches_.empty() ? nullptr : &batches_.back();
  // A batch takes the first nonzero picture it meets: quads asking for 0, 5, 0, 5 share one draw
  // with picture 5, and a 7 after them opens the next.
  if (!batch || (picture && batch->picture && batch->picture != picture)) {
    batches_.push_back({picture, quads_, 0});
    batch = &batches_.back();
  }
  if (picture) batch->picture = picture;
  ++batch->quadCount;
  ++quadsTotal_;
  // The caller must fill the four vertices before the next AddQuad, which may flush them, and must
  // set each field the shader reads, since the reused array still holds old quads.
  return &vertices_[static_cast<std::size_t>(quads_++) * 4];
}

void UiBatch::End() {
  Flush();
  atlas_ = nullptr;
}

void UiBatch::Flush() {
  if (quads_ == 0 || !program_) return;
  atlas_->Upload();
  glUseProgram(program_);
  glUniform2f(drawableSizeLocation_, static_cast<float>(drawableSize_.x),
              static_cast<float>(drawableSize_.y));
  glBindVertexArray(vertexArrays_[nextBuffer_]);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers_[nextBuffer_]);
  nextBuffer_ = (nextBuffer_ + 1) % kBuffers;
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quads_) * 4 * sizeof(UiVertex),
                  vertices_.data());
  glActiveTexture(GL_TEXTURE0 + kGlyphUnit);
  glBindTexture(GL_TEXTURE_2D, atlas_->texture());
  // The image unit is left active so that the binds in the loop change its texture and not the
  // glyph one.
  glActiveTexture(GL_TEXTURE0 + kImageUnit);
  for (const Batch& batch : batches_) {
    glBindTexture(GL_TEXTURE_2D, batch.picture ? batch.picture : white_);
    // Six indices a quad, two bytes each: a batch whose first quad is 10 starts at index 60, byte
    // 120.
    const std::size_t firstIndex = static_cast<std::size_t>(batch.firstQuad) * 6;
    glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_SHORT,
                   at(firstIndex * sizeof(std::uint16_t)));
    ++drawCalls_;
  }
  glBindVertexArray(0);
  quads_ = 0;
  batches_.clear();
}

}  // namespace engine::sdl
