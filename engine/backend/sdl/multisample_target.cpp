/*
 * Keeps an offscreen multisampled framebuffer and copies its colour to the window. A frame calls
 * Resize, then Bind, draws, and calls Resolve, which is meant for an active target only.
 */
#include "engine/backend/sdl/multisample_target.h"

#include <algorithm>
#include <cstring>

namespace engine::sdl {

// Matches part of the name, case-sensitively, since drivers append versions and other details.
bool MultisampleTarget::IsSoftwareRenderer(const char* renderer) {
  if (!renderer) return false;
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (std::strstr(renderer, name)) return true;
  return false;
}

bool MultisampleTarget::Resize(glm::ivec2 size, int samples) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  // The request is clamped before the comparison below, so asking for 8 where the limit is 4
  // doesn't rebuild the buffers on each call.
  samples = std::min(samples, static_cast<int>(most));
  if (samples < 2 || size.x < 1 || size.y < 1) {
    Release();
    return false;
  }
  if (active() && size == size_ && samples == samples_) return true;
  Release();
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Release also zeroes the names, so active() reports false after a failure.
  if (!complete) {
    Release();
    return false;
  }
  size_ = size;
  samples_ = samples;
  return true;
}

void MultisampleTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  samples_ = 0;
  size_ = glm::ivec2(0);
}

void MultisampleTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void MultisampleTarget::Resolve() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Source and destination rectangles match because a multisampled blit can't scale. Depth isn't
  // copied.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::sdl
