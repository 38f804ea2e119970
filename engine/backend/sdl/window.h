#pragma once
// The game's window and its OpenGL 3.3 core context (through libepoxy). It asks for vsync and
// does without when the driver says no (multisampling is the runtime's, in a framebuffer of
// its own); it is high-DPI aware, so the drawable (pixels) may be larger than the window
// (points). Its size, position and fullscreen state are remembered in the preference store.

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/backend/sdl/gl_program.h"
#include "engine/backend/sdl/window_placement.h"

struct SDL_Window;

namespace engine {
class Texture;
}

namespace engine::sdl {

struct WindowOptions {
  std::string title = "Lumarith";
  // Window size in points; nothing means the remembered size, else one that fits the display.
  std::optional<glm::ivec2> size;
  // Nothing means as remembered.
  std::optional<bool> fullscreen;
  // The window never gets smaller than this (points): asked for, remembered or dragged. Never
  // below WindowPlacement::kMinimumSize.
  glm::ivec2 minimumSize = WindowPlacement::kMinimumSize;
  // Keeps the placement out of the preference store (tests, tools, benchmarks).
  bool rememberPlacement = true;
  // Never shown (tests that only need a context).
  bool hidden = false;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window with a current GL 3.3 core context. False, with `error` saying what was
  // missing (no display, no GL 3.3 context), and nothing left open.
  bool Open(const WindowOptions& options, std::string* error);
  // Remembers the placement (when asked to) and closes.
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  SDL_Window* handle() const { return window_; }
  // The GL context (an SDL_GLContext), for a context that shares its objects.
  void* context() const { return context_; }
  std::uint32_t id() const;
  GlslDialect dialect() const { return GlslDialect::Desktop330; }
  // True when the driver accepted a swap interval of 1; whether swaps really wait is for the
  // frame pacer to find out.
  bool vsyncAccepted() const { return vsyncAccepted_; }
  // The GL_RENDERER string, for the log.
  const std::string& renderer() const { return renderer_; }

  glm::ivec2 windowSize() const;    // points
  glm::ivec2 drawableSize() const;  // pixels
  // Dots per inch of the drawable; 96 when the display does not say.
  float dpi() const;

  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

  // After a move or resize of the windowed window: noted for the next Close.
  void NotePlacement();
  void SetIcon(const Texture& icon);
  void SwapBuffers();

 private:
  bool Create(const WindowOptions& options, std::string* error);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool rememberPlacement_ = true;
  bool fullscreen_ = false;
  bool vsyncAccepted_ = false;
  glm::ivec2 minimumSize_ = WindowPlacement::kMinimumSize;
  std::string renderer_;
  WindowPlacement windowed_;  // the last placement while not fullscreen
};

}  // namespace engine::sdl
