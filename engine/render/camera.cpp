/*
 * Keeps the runtime's list of cameras and converts between screen pixels, world points and clip
 * space. A camera joins the list in OnCreate and leaves it in OnDestroy, and main() searches it
 * from the front. Rays, screen points and the projection matrix all take their angle from
 * VerticalFieldOfView, so a picked pixel and the picture drawn there agree.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/screen.h"
#include "engine/core/runtime.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// The runtime's cameras.
struct CameraList {
  std::vector<Camera*> cameras;
};

std::vector<Camera*>& Cameras() {
  return Runtime::Current().Get<CameraList>().cameras;
}

}  // namespace

Camera* Camera::main() {
  for (Camera* camera : Cameras())
    if (camera->isMain_ && camera->isActiveAndEnabled()) return camera;
  return nullptr;
}

float Camera::ScreenAspect() {
  const glm::vec2 size = Screen::size();
  return size.x / size.y;
}

void Camera::OnCreate() {
  Cameras().push_back(this);
}

void Camera::OnDestroy() {
  std::erase(Cameras(), this);
}

float Camera::VerticalFieldOfView(float aspect) const {
  // Written with `!` so that NaN, like a zero or negative aspect, takes this branch and never
  // reaches the division below.
  if (fieldOfViewAxis_ == FieldOfViewAxis::Vertical || !(aspect < 1.0f) || !(aspect > 0.0f))
    return fieldOfView_;
  // Portrait: the angle spans the width.
  const float halfWidth = std::tan(glm::radians(fieldOfView_) * 0.5f);
  // At 60 degrees and aspect 0.5, halfWidth is 0.577, the half height 1.155 and the vertical angle
  // about 98 degrees.
  return glm::degrees(2.0f * std::atan(halfWidth / aspect));
}

float Camera::HalfHeightAtUnitDistance() const {
  return std::tan(glm::radians(VerticalFieldOfView(ScreenAspect())) * 0.5f);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPixel) const {
  const glm::vec2 ndc = 2.0f * screenPixel / Screen::size() - 1.0f;
  const float halfHeight = HalfHeightAtUnitDistance();
  // z is 1 before the scaling, so the point's depth is exactly nearClipPlane_ at the screen's
  // edges too.
  const glm::vec3 onNearPlane =
      glm::vec3(ndc.x * halfHeight * ScreenAspect(), ndc.y * halfHeight, 1.0f) * nearClipPlane_;
  const Transform& t = transform();
  const glm::quat rotation = t.rotation();
  return Ray{t.position() + rotation * onNearPlane, glm::normalize(rotation * onNearPlane)};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const {
  const glm::vec3 p = glm::vec3(ViewMatrix() * glm::vec4(worldPoint, 1.0f));
  const float halfHeight = HalfHeightAtUnitDistance();
  const float ndcX = p.x / (p.z * halfHeight * ScreenAspect());
  const float ndcY = p.y / (p.z * halfHeight);
  const glm::vec2 screen = (glm::vec2(ndcX, ndcY) + 1.0f) * 0.5f * Screen::size();
  return {screen, p.z};
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // Scale is left out so that camera-space z stays in world units, which WorldToScreenPoint
  // returns as depth.
  const glm::mat4 cameraToWorld =
      glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(VerticalFieldOfView(aspect)), aspect, nearClipPlane_,
                               farClipPlane_);
}

}  // namespace engine
