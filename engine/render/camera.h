#pragma once
// A perspective camera. It looks along its transform's forward axis, the rotation applied to
// +Z, with +Y up (left-handed: +X is to the right on screen). The picture fills the screen, so
// the aspect ratio is the screen's. The field of view is fitted to the camera's frame, a part of
// the screen (the whole of it unless told otherwise): the view axis passes through the frame's
// centre and the angle spans the frame's side, so what fits the angle stays clear of whatever
// covers the rest of the screen, while the picture still runs on to the screen's edges.
//
// Screen points are in pixels from the bottom-left corner, x right, y up.

#include <glm/glm.hpp>

#include "engine/physics/ray.h"
#include "engine/scene/component.h"

namespace engine {

// Which side of the screen the field of view spans.
enum class FieldOfViewAxis {
  Vertical,      // the height, whatever the window's shape
  NarrowerSide,  // the height of a landscape window, the width of a portrait one: what fits
                 // the view in one shape fits it in the other
};

class Camera : public Component {
 public:
  // The first camera (in creation order) that is marked main and enabled on an active object;
  // nullptr when there is none. Every camera is marked main until told otherwise, so the first
  // one made is the main camera.
  static Camera* main();

  // Degrees, across the side of the frame that fieldOfViewAxis names.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  FieldOfViewAxis fieldOfViewAxis() const { return fieldOfViewAxis_; }
  void SetFieldOfViewAxis(FieldOfViewAxis axis) { fieldOfViewAxis_ = axis; }
  // The vertical field of view across the frame, in degrees, for a frame of that width over
  // height.
  float VerticalFieldOfView(float aspect) const;
  // The frame, in fractions of the screen: (0, 0) its bottom-left corner, (1, 1) its top-right.
  // Fractions, so that a resize keeps the frame where it was until its owner fits it again.
  glm::vec2 frameMin() const { return frameMin_; }
  glm::vec2 frameMax() const { return frameMax_; }
  // Clamped to the screen; a frame with no width or height is refused with a warning.
  void SetFrame(glm::vec2 min, glm::vec2 max);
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

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // How the picture maps view directions on a screen of that width over height: a direction
  // (x, y, 1) in camera space lands at normalised device coordinates centre + (x, y) / halfSize.
  struct Lens {
    glm::vec2 halfSize;  // half the screen's width and height at distance 1
    glm::vec2 centre;    // the frame's centre, -1 … 1 on each axis
  };
  Lens LensFor(float aspect) const;

  float fieldOfView_ = 60.0f;
  FieldOfViewAxis fieldOfViewAxis_ = FieldOfViewAxis::Vertical;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  glm::vec2 frameMin_{0.0f};
  glm::vec2 frameMax_{1.0f};
  glm::vec4 backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
  float depth_ = 0.0f;
  bool isMain_ = true;
};

}  // namespace engine
