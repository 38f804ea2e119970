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

  // Degrees, across the side fieldOfViewAxis names.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  FieldOfViewAxis fieldOfViewAxis() const { return fieldOfViewAxis_; }
  void SetFieldOfViewAxis(FieldOfViewAxis axis) { fieldOfViewAxis_ = axis; }
  // The vertical field of view, in degrees, on a screen of that width over height.
  float VerticalFieldOfView(float aspect) const;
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
  // Half the height of the view at distance 1 on the current screen.
  float HalfHeightAtUnitDistance() const;

  float fieldOfView_ = 60.0f;
  FieldOfViewAxis fieldOfViewAxis_ = FieldOfViewAxis::Vertical;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  glm::vec4 backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
  float depth_ = 0.0f;
  bool isMain_ = true;
};

}  // namespace engine
