#pragma once
// A perspective camera. It looks along its transform's forward axis, the rotation applied to
// +Z, with +Y up (left-handed: +X is to the right on screen). The picture fills the screen, so
// the aspect ratio is the screen's.
//
// Screen points are in pixels from the bottom-left corner, x right, y up.

#include <glm/glm.hpp>

#include "engine/physics/ray.h"
#include "engine/scene/component.h"

namespace engine {

class Camera : public Component {
 public:
  // The first camera (in creation order) that is marked main and enabled on an active object;
  // nullptr when there is none. Every camera is marked main until told otherwise, so the first
  // one made is the main camera.
  static Camera* main();

  // In degrees, across the screen's shorter side: up and down in a landscape window, side to
  // side in a portrait one, so that turning the window keeps the block in view.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float farClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
  const glm::vec4& backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const glm::vec4& color) { backgroundColor_ = color; }
  // Cameras draw in increasing depth order; a later one draws over an earlier one.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  bool isMain() const { return isMain_; }
  void SetIsMain(bool isMain) { isMain_ = isMain; }

  // Width over height of the screen.
  static float ScreenAspect();

  // The ray from the near plane through `screenPixel`, pointing away from the camera. Anything
  // nearer than the near plane is cut away from the view, and so cannot be picked.
  Ray ScreenPointToRay(glm::vec2 screenPixel) const;
  // x and y: the pixel the point projects to; z: its distance in front of the camera along the
  // forward axis (negative behind it).
  glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const;

  // World to camera space (scale of the camera's transform ignored).
  glm::mat4 ViewMatrix() const;
  // Camera space to clip space; depth from the near to the far plane maps to -1 … 1.
  glm::mat4 ProjectionMatrix(float aspect) const;
  // The tangents of half the view's width and height for a screen of this aspect.
  glm::vec2 HalfExtents(float aspect) const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  glm::vec4 backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
  float depth_ = 0.0f;
  bool isMain_ = true;
};

}  // namespace engine
