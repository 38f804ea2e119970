#pragma once
// A multisampled framebuffer the frame is drawn into and then resolved into the window's own,
// so that edges are smooth where the driver can afford it. The window itself is made without
// multisampling: whether to use it is decided once the driver is known (a software renderer
// pays for every sample on the CPU). Needs the GL context current for every call.

#include <epoxy/gl.h>

#include <glm/glm.hpp>

namespace engine::sdl {

class MultisampleTarget {
 public:
  // Whether a renderer of this name rasterises on the CPU.
  static bool IsSoftwareRenderer(const char* renderer);

  // Makes (or remakes, for a new size) the buffers with up to `samples` samples; false when
  // the driver offers no multisampling, which leaves the target unused.
  bool Resize(glm::ivec2 size, int samples);
  void Release();
  bool active() const { return framebuffer_ != 0; }
  int samples() const { return samples_; }

  // Draws of the frame go here...
  void Bind() const;
  // ...and end up in the window's back buffer, which stays bound.
  void Resolve() const;

 private:
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  glm::ivec2 size_{0};
  int samples_ = 0;
};

}  // namespace engine::sdl
