/*
 * Draws canvas images as textured, tinted quads streamed through one vertex buffer. Init has to
 * succeed first, because it makes the program, buffer and white texture that Draw relies on. Draw
 * gathers quads on the CPU in drawing order, and Flush sends them when the texture changes and
 * once more at the end, so a run of images with the same texture costs one draw call. Textures
 * come from the renderer's own cache or from a shared one, which must outlive its use here.
 */
#include "engine/backend/sdl/interim_ui_renderer.h"

#include <cstddef>
#include <memory>

#include "engine/render/texture_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine::sdl {
namespace {

constexpr std::size_t kReservedQuads = 512;

// Positions are drawable pixels counted from the bottom left: in a viewport 1280 wide, x = 320
// becomes 320 / 1280 * 2 - 1 = -0.5.
constexpr std::string_view kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr std::string_view kFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

// The part of the rectangle and of the sprite a filled image shows.
void Cut(const Image& image, Rect& rect, Rect& uv) {
  // The minimum corner stays put, so a fill grows from the left or from the bottom. Rectangle and
  // sprite shrink by the same factor, which keeps the picture unsquashed: at 0.25, a quad 200 wide
  // with a uv width of 0.4 becomes 50 wide with 0.1.
  if (image.type() != ImageType::Filled) return;
  const float f = image.fillAmount();
  if (image.fillMethod() == FillMethod::Horizontal) {
    rect.size.x *= f;
    uv.size.x *= f;
  } else if (image.fillMethod() == FillMethod::Vertical) {
    rect.size.y *= f;
    uv.size.y *= f;
  }
}

}  // namespace

bool InterimUiRenderer::Init(GlslDialect dialect, const std::filesystem::path&,
                             std::string* error) {
  std::string why;
  program_ = CompileProgram(dialect, kVertex, kFragment, &why);
  if (!program_) {
    if (error) *error = "the interface shaders: " + why;
    return false;
  }
  textureUniform_ = glGetUniformLocation(program_, "uTexture");
  viewportUniform_ = glGetUniformLocation(program_, "uViewport");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Counted in vertices, not quads: 512 * 6 = 3072. Flush compares it with vertices_.size().
  capacity_ = kReservedQuads * 6;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr,
               GL_STREAM_DRAW);
  constexpr auto kStride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  // One white texel leaves the tint unchanged when multiplied, so images without a texture use the
  // same shader and path.
  const std::uint8_t white[] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  vertices_.reserve(capacity_);
  canvases_.reserve(32);
  graphics_.reserve(kReservedQuads);
  return true;
}

void InterimUiRenderer::Shutdown() {
  // Only the renderer's own cache is emptied; a shared one stays with its owner.
  ownTextures_.Clear();
  if (white_) glDeleteTextures(1, &white_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
  white_ = buffer_ = vao_ = program_ = 0;
}

// Relies on Draw having bound the program, the vertex array and texture unit 0. Growing
// reallocates storage under the same buffer name, so the attribute pointers set in Init stay
// valid: 3078 vertices raise a capacity of 3072 to 6156.
void InterimUiRenderer::Flush(GLuint texture) {
  if (vertices_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  if (vertices_.size() > capacity_) {
    capacity_ = vertices_.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                  vertices_.data());
  glBindTexture(GL_TEXTURE_2D, texture);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++drawCalls_;
  vertices_.clear();
}

void InterimUiRenderer::Draw(int drawableWidth, int drawableHeight) {
  drawCalls_ = 0;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that it adds up as coverage: 0.5 over an opaque pixel gives 0.5 +
  // 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform1i(textureUniform_, 0);
  glUniform2f(viewportUniform_, static_cast<float>(drawableWidth),
              static_cast<float>(drawableHeight));
  glBindVertexArray(vao_);
  glActiveTexture(GL_TEXTURE0);
  GLuint bound = white_;
  UiDrawOrder::Canvases(canvases_);
  for (const Canvas* canvas : canvases_) {
    UiDrawOrder::Graphics(*canvas, graphics_);
    for (const DrawnGraphic& drawn : graphics_) {
      const auto* image = dynamic_cast<const Image*>(drawn.graphic);
      if (!image || drawn.alpha <= 0.0f) continue;
      Rect rect = drawn.screenRect;
      if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) continue;
      const Sprite& sprite = image->sprite();
      GLuint texture = white_;
      Rect uv = sprite.uv;
      if (!sprite.texture.empty()) {
        if (const GLuint found = textures_->Get(TextureLibrary::Find(sprite.texture)))
          texture = found;
      }
      // Queued quads belong to the old texture and must go out before the switch. Only neighbours
      // are merged, which preserves overlap order: textures A, A, B, A take three draws.
      if (texture != bound) {
        Flush(bound);
        bound = texture;
      }
      Cut(*image, rect, uv);
      const glm::vec4 color(glm::vec3(image->color()), drawn.alpha);
      const glm::vec2 p0 = rect.min, p1 = rect.max();
      const glm::vec2 t0 = uv.min, t1 = uv.max();
      const Vertex quad[6] = {{p0, t0, color}, {{p1.x, p0.y}, {t1.x, t0.y}, color},
                              {p1, t1, color}, {p0, t0, color},
                              {p1, t1, color}, {{p0.x, p1.y}, {t0.x, t1.y}, color}};
      vertices_.insert(vertices_.end(), std::begin(quad), std::end(quad));
    }
  }
  Flush(bound);
  ownTextures_.ForgetUnused();
}

}  // namespace engine::sdl
