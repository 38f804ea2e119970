#pragma once
// An OpenGL 3.3 core context for backend tests: a hidden SDL window makes the context current,
// and drawing goes into a framebuffer object of its own that a test reads back pixel by pixel.
// The framebuffer, not the window's, because a hidden window owns none of its pixels and what
// reading them gives is up to the driver. Under Xvfb, Mesa's software renderer serves it.
//
//   OffscreenContext context;
//   ASSERT_TRUE(context.Open(320, 240, &error)) << error;
//   context.Clear({0, 0, 0, 1});
//   ... draw ...
//   Color32 pixel = context.PixelAt(10, 20);

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/backend/sdl/gl_program.h"
#include "engine/render/texture.h"

struct SDL_Window;

namespace engine::sdl::testing {

class OffscreenContext {
 public:
  OffscreenContext() = default;
  ~OffscreenContext() { Close(); }
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // Opens the window and context and binds a `width` × `height` framebuffer with colour (RGBA8)
  // and depth-stencil. False, with `error` saying why (SDL's or the driver's words; no display
  // usually means the test is not running under xvfb-run), leaving nothing open.
  bool Open(int width, int height, std::string* error);
  // Frees the framebuffer, the context and the window (SDL's video stays up for the process).
  // Safe to call twice.
  void Close();
  bool isOpen() const { return context_ != nullptr; }

  // The shader dialect of this context.
  GlslDialect dialect() const { return GlslDialect::Desktop330; }
  // What the driver calls itself ("llvmpipe (LLVM 15.0.6, 256 bits)").
  std::string rendererName() const;

  // A new framebuffer of that size, bound; what was drawn is lost.
  void Resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Binds the framebuffer and a viewport over all of it, for after code that bound others.
  void Bind() const;
  void Clear(const glm::vec4& color) const;

  // Everything drawn, rows from the bottom up as in every Texture.
  std::shared_ptr<Texture> ReadPixels(std::string name = "offscreen") const;
  // One pixel, (0, 0) the lower-left corner.
  Color32 PixelAt(int x, int y) const;

 private:
  bool MakeFramebuffer(std::string* error);
  void FreeFramebuffer();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  unsigned framebuffer_ = 0;
  unsigned colour_ = 0;
  unsigned depthStencil_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine::sdl::testing
