#include "engine/backend/sdl/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine::sdl {
namespace {

constexpr float kFallbackDpi = 96.0f;
constexpr int kRequiredGlVersion = 33;  // epoxy's form of 3.3

std::string SdlError() {
  const char* message = SDL_GetError();
  return message && *message ? message : "no reason given";
}

void AskForContext() {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// A remembered position is used only while some display still shows the window's corner, so a
// window last seen on an unplugged monitor comes back where it can be seen.
bool OnSomeDisplay(glm::ivec2 position) {
  const int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(i, &bounds) != 0) continue;
    if (position.x >= bounds.x && position.y >= bounds.y && position.x < bounds.x + bounds.w &&
        position.y < bounds.y + bounds.h)
      return true;
  }
  return false;
}

// SDL falls back on drivers that draw into nothing anyone sees; a player without a display is
// better told so than left with a game running unseen. Asked for by name, they are used.
bool OnARealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return !invisible || (asked && *asked);
}

glm::ivec2 UsableDisplaySize() {
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
    return {bounds.w, bounds.h};
  return {1280, 720};
}

}  // namespace

Window::~Window() {
  Close();
}

bool Window::Open(const WindowOptions& options, std::string* error) {
  Close();
  // Once the video is up it stays up for the life of the process: closing it would unload the
  // GL driver, and a second window (a test's next) would load it all again.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = "no display to open a window on (" + SdlError() + ")";
    return false;
  }
  if (!OnARealDisplay()) {
    if (error)
      *error = std::string("no display to open a window on (only SDL's ") +
               SDL_GetCurrentVideoDriver() + " driver answered; set SDL_VIDEODRIVER to use it)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  rememberPlacement_ = options.rememberPlacement;
  // A tap on a touch screen arrives as finger events; the mouse events SDL would make up from
  // it would be a second, stray pointer.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The close button comes as the window's own close event alone; a quit event then means the
  // system (a signal, a logout) is ending the program, and SDL does not make one up from a
  // close.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");

  const std::optional<WindowPlacement> remembered =
      options.rememberPlacement ? WindowPlacement::Load() : std::nullopt;
  windowed_ = remembered.value_or(WindowPlacement{});
  if (options.size) {
    windowed_.size = *options.size;
    windowed_.position.reset();
  } else if (!remembered) {
    windowed_.size = WindowPlacement::FirstSize(UsableDisplaySize());
  }
  minimumSize_ = glm::max(options.minimumSize, WindowPlacement::kMinimumSize);
  windowed_.size = glm::max(windowed_.size, minimumSize_);
  if (windowed_.position && !OnSomeDisplay(*windowed_.position)) windowed_.position.reset();
  fullscreen_ = options.fullscreen.value_or(remembered ? remembered->fullscreen : false);

  std::string why;
  if (!Create(options, &why)) {
    if (error) *error = why;
    Close();
    return false;
  }
  return true;
}

bool Window::Create(const WindowOptions& options, std::string* error) {
  AskForContext();
  const glm::ivec2 size = windowed_.size;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int x = windowed_.position ? windowed_.position->x : SDL_WINDOWPOS_CENTERED;
  const int y = windowed_.position ? windowed_.position->y : SDL_WINDOWPOS_CENTERED;
  window_ = SDL_CreateWindow(options.title.c_str(), x, y, size.x, size.y, flags);
  if (!window_) {
    *error = "no window could be made (" + SdlError() + ")";
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    *error = "no OpenGL 3.3 core context (" + SdlError() + ")";
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  if (epoxy_gl_version() < kRequiredGlVersion || !epoxy_is_desktop_gl()) {
    *error = "the OpenGL context is older than 3.3 core";
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    return false;
  }
  vsyncAccepted_ = SDL_GL_SetSwapInterval(1) == 0;
  const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  renderer_ = rendererName ? rendererName : "unknown";
  SDL_SetWindowMinimumSize(window_, minimumSize_.x, minimumSize_.y);
  return true;
}

void Window::Close() {
  if (window_) {
    if (rememberPlacement_) {
      NotePlacement();
      WindowPlacement saved = windowed_;
      saved.fullscreen = fullscreen_;
      saved.Save();
    }
    if (context_) SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
  }
  context_ = nullptr;
  window_ = nullptr;
}

std::uint32_t Window::id() const {
  return window_ ? SDL_GetWindowID(window_) : 0;
}

glm::ivec2 Window::windowSize() const {
  glm::ivec2 size{0};
  if (window_) SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::drawableSize() const {
  glm::ivec2 size{0};
  if (window_) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

float Window::dpi() const {
  float diagonal = 0.0f;
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
  if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 ||
      !(diagonal > 0.0f))
    diagonal = kFallbackDpi;
  // The display's figure counts window points; pointer positions count drawable pixels.
  const glm::ivec2 points = windowSize();
  const glm::ivec2 pixels = drawableSize();
  if (points.x > 0 && pixels.x > 0)
    diagonal *= static_cast<float>(pixels.x) / static_cast<float>(points.x);
  return diagonal;
}

void Window::SetFullscreen(bool fullscreen) {
  if (!window_ || fullscreen == fullscreen_) return;
  if (fullscreen) NotePlacement();
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("The window could not " + std::string(fullscreen ? "enter" : "leave") +
                 " fullscreen: " + SdlError());
    return;
  }
  fullscreen_ = fullscreen;
}

void Window::NotePlacement() {
  if (!window_ || fullscreen_) return;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  // A minimised or maximised window's size says nothing about the size the player chose.
  if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return;
  windowed_.size = windowSize();
  glm::ivec2 position;
  SDL_GetWindowPosition(window_, &position.x, &position.y);
  windowed_.position = position;
}

void Window::SetIcon(const Texture& icon) {
  if (!window_) return;
  // SDL wants rows from the top; a texture keeps them from the bottom.
  const int width = icon.width();
  const int height = icon.height();
  std::vector<Color32> topDown(icon.pixels().size());
  for (int row = 0; row < height; ++row)
    std::copy_n(icon.pixels().begin() + static_cast<std::ptrdiff_t>(height - 1 - row) * width,
                width, topDown.begin() + static_cast<std::ptrdiff_t>(row) * width);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(topDown.data(), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Warning("The window icon could not be set: " + SdlError());
    return;
  }
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void Window::SwapBuffers() {
  if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace engine::sdl
