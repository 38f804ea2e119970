#pragma once
// A stand-in for the interface drawing until the real one (UiRenderer, with text) joins this
// tree: it draws the images of every live canvas, by sort order, as tinted quads of their
// sprites (filled images cut to their fill), and no text. It has UiRenderer's shape, so that
// interface_renderer.h switches to the real one by itself once its header is here.
// Needs the GL context current for every call.

#include <epoxy/gl.h>

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/gl_program.h"
#include "engine/backend/sdl/gl_texture_cache.h"
#include "engine/ui/ui_draw_order.h"

namespace engine {
class Canvas;
}

namespace engine::sdl {

class InterimUiRenderer {
 public:
  // `fontsFolder` is for the real renderer; this one draws no text.
  bool Init(GlslDialect dialect, const std::filesystem::path& fontsFolder, std::string* error);
  void Draw(int drawableWidth, int drawableHeight);
  int drawCallsLastFrame() const { return drawCalls_; }
  void Shutdown();
  // Draws with the 3D view's GL copies of textures, so the design atlas is uploaded once.
  void ShareTextures(GlTextureCache& textures) { textures_ = &textures; }

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  void Flush(GLuint texture);

  GLuint program_ = 0;
  GLint textureUniform_ = -1;
  GLint viewportUniform_ = -1;
  GLuint vao_ = 0;
  GLuint buffer_ = 0;
  std::size_t capacity_ = 0;
  GLuint white_ = 0;
  int drawCalls_ = 0;
  std::vector<Canvas*> canvases_;
  std::vector<DrawnGraphic> graphics_;
  std::vector<Vertex> vertices_;
  GlTextureCache ownTextures_;
  GlTextureCache* textures_ = &ownTextures_;
};

}  // namespace engine::sdl
