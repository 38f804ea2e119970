/*
 * Gives tests an OpenGL 3.3 core context that draws into a framebuffer of a chosen size, with a
 * tiny hidden window there only to carry the context. Open builds video, window, context and
 * framebuffer in that order, and Close takes down all but video in reverse. Drawing goes between
 * Clear or Bind and the read-back methods. The GL calls act on whichever context is current, so
 * this one must be current whenever they run.
 */
#include "engine/backend/sdl/testing/offscreen_context.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace engine::sdl::testing {
namespace {

// Video starts once and stays up for the test process, with the GL library loaded. Stopping it
// makes SDL unload X11 and the GL driver, and a leak checker can then name nothing it finds in
// them, so no suppression could match what those libraries keep for their lifetime.
bool StartVideoForTheProcess(std::string* error) {
  // Set only once both steps have succeeded, so a failed start is tried again on the next call.
  static bool started = false;
  if (started) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error)
      *error =
          std::string("SDL cannot start video (no display? run under xvfb-run): ") + SDL_GetError();
    return false;
  }
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    if (error) *error = std::string("SDL cannot load the OpenGL library: ") + SDL_GetError();
    // Undoes the start above, so that a retry begins from the same state.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  started = true;
  return true;
}

}  // namespace

bool OffscreenContext::Open(int width, int height, std::string* error) {
  Close();
  // The message, with SDL's error text in it, is built before this runs, so the SDL calls in Close
  // cannot overwrite it.
  const auto fail = [&](std::string what) {
    if (error) *error = std::move(what);
    Close();
    return false;
  };
  if (!StartVideoForTheProcess(error)) return false;
  // SDL reads these attributes while it makes the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  window_ = SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window_) return fail(std::string("SDL cannot make a hidden window: ") + SDL_GetError());
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
  if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0)
    return fail(std::string("the OpenGL context cannot be made current: ") + SDL_GetError());
  // A side of zero or less becomes 1, since a framebuffer with an empty attachment is incomplete.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  // The error is already filled in and the framebuffer freed at this point; what is left to close
  // is the context and the window.
  if (!MakeFramebuffer(error)) {
    Close();
    return false;
  }
  return true;
}

// Works from any half-open state and can be repeated. The framebuffer goes first because its
// deletion needs the context, and the context goes before the window it was made for.
void OffscreenContext::Close() {
  if (context_) {
    FreeFramebuffer();
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
}

std::string OffscreenContext::rendererName() const {
  if (!context_) return {};
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

// Needs a current context and the size already set. Depth and stencil share one packed
// renderbuffer, attached at the combined point. On success the framebuffer is left bound with a
// matching viewport.
bool OffscreenContext::MakeFramebuffer(std::string* error) {
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glGenRenderbuffers(1, &depthStencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            depthStencil_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    if (error)
      *error = "the offscreen framebuffer is incomplete (status " + std::to_string(status) + ")";
    FreeFramebuffer();
    return false;
  }
  Bind();
  return true;
}

// Deleting the name 0 does nothing in OpenGL, and the names are zeroed here, so a second call has
// no effect on them.
void OffscreenContext::FreeFramebuffer() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &colour_);
  glDeleteRenderbuffers(1, &depthStencil_);
  framebuffer_ = colour_ = depthStencil_ = 0;
}

// The storage is made anew, so the old picture is lost. Does nothing before Open or after Close.
void OffscreenContext::Resize(int width, int height) {
  if (!context_) return;
  FreeFramebuffer();
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  MakeFramebuffer(nullptr);
}

// The viewport is set along with the binding, because it belongs to the context and does not
// follow the framebuffer.
void OffscreenContext::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

void OffscreenContext::Clear(const glm::vec4& color) const {
  Bind();
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Copies the framebuffer into a new texture of the same size. Without a context the texture is
// returned with nothing read into it.
std::shared_ptr<Texture> OffscreenContext::ReadPixels(std::string name) const {
  auto picture = std::make_shared<Texture>(std::move(name), width_, height_);
  if (!context_) return picture;
  // Only the read binding changes, so the target for drawing stays as it was.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // glReadPixels hands rows from the bottom up, as a Texture keeps them.
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, picture->writablePixels().data());
  picture->Apply();
  return picture;
}

// Counts from the bottom-left corner. At a width of 320 the valid x runs from 0 to 319; outside
// the picture, or without a context, a default Color32 comes back.
Color32 OffscreenContext::PixelAt(int x, int y) const {
  Color32 pixel;
  if (!context_ || x < 0 || y < 0 || x >= width_ || y >= height_) return pixel;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Writes four bytes straight into the colour, which relies on Color32 holding red, green, blue
  // and alpha as bytes in that order.
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
  return pixel;
}

}  // namespace engine::sdl::testing
