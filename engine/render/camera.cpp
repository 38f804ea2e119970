/*
 * Maps between world space and the screen for a perspective camera whose field of view is fitted
 * to a frame, a part of the screen in fractions from 0 to 1. LensFor turns angle, frame and aspect
 * into one lens, which picking, point projection and the projection matrix share so that they
 * agree. Cameras join a per-runtime list on creation and leave it on destruction; main searches
 * that list.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/screen.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// A frame narrower than this share of the screen would blow the view up without bound.
constexpr float kSmallestFrame = 1e-3f;

// The runtime's cameras.
struct CameraList {
  std::vector<Camera*> cameras;
};

std::vector<Camera*>& Cameras() {
  return Runtime::Current().Get<CameraList>().cameras;
}

}  // namespace

// The first match in creation order wins; null when no active camera is marked main.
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
  if (fieldOfViewAxis_ == FieldOfViewAxis::Vertical || !(aspect < 1.0f) || !(aspect > 0.0f))
    return fieldOfView_;
  // Portrait: the angle spans the width.
  const float halfWidth = std::tan(glm::radians(fieldOfView_) * 0.5f);
  // At 90 degrees and aspect 0.5 the half width is 1 and the half height 1 / 0.5 = 2, about 126.9
  // degrees.
  return glm::degrees(2.0f * std::atan(halfWidth / aspect));
}

void Camera::SetFrame(glm::vec2 min, glm::vec2 max) {
  // A frame wholly off the screen collapses here to no width or height, so the check below refuses
  // it.
  const glm::vec2 lo = glm::clamp(glm::min(min, max), glm::vec2(0.0f), glm::vec2(1.0f));
  const glm::vec2 hi = glm::clamp(glm::max(min, max), glm::vec2(0.0f), glm::vec2(1.0f));
  // Also false for NaN.
  if (!(hi.x - lo.x > kSmallestFrame && hi.y - lo.y > kSmallestFrame)) {
    Log::Warning("A camera frame with no room was refused; the frame stays as it was");
    return;
  }
  frameMin_ = lo;
  frameMax_ = hi;
}

// Half the screen's extent at depth 1, and the frame's centre in -1 to 1 coordinates. A vertical
// 90 degrees at aspect 2 with the left half as frame gives halfSize (2, 1) and centre (-0.5, 0),
// so the frame itself spans -1 to 1 at depth 1.
Camera::Lens Camera::LensFor(float aspect) const {
  const glm::vec2 frame = frameMax_ - frameMin_;
  const float frameHalfHeight =
      std::tan(glm::radians(VerticalFieldOfView(aspect * frame.x / frame.y)) * 0.5f);
  const float halfHeight = frameHalfHeight / frame.y;
  return {glm::vec2(halfHeight * aspect, halfHeight), frameMin_ + frameMax_ - 1.0f};
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPixel) const {
  const glm::vec2 ndc = 2.0f * screenPixel / Screen::size() - 1.0f;
  const Lens lens = LensFor(ScreenAspect());
  const glm::vec3 onNearPlane =
      glm::vec3((ndc - lens.centre) * lens.halfSize, 1.0f) * nearClipPlane_;
  const Transform& t = transform();
  const glm::quat rotation = t.rotation();
  return Ray{t.position() + rotation * onNearPlane, glm::normalize(rotation * onNearPlane)};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const {
  const glm::vec3 p = glm::vec3(ViewMatrix() * glm::vec4(worldPoint, 1.0f));
  const Lens lens = LensFor(ScreenAspect());
  // Behind the camera p.z is negative and x and y come out mirrored, so callers must check the
  // returned depth first.
  const glm::vec2 ndc = glm::vec2(p.x, p.y) / (p.z * lens.halfSize) + lens.centre;
  const glm::vec2 screen = (ndc + 1.0f) * 0.5f * Screen::size();
  return {screen, p.z};
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // Scale is left out, so view depth stays in world units.
  const glm::mat4 cameraToWorld =
      glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  const Lens lens = LensFor(aspect);
  glm::mat4 projection = glm::perspectiveLH_NO(2.0f * std::atan(lens.halfSize.y), aspect,
                                               nearClipPlane_, farClipPlane_);
  // The view axis lands on the frame's centre: x and y shift in proportion to depth.
  projection[2][0] = lens.centre.x;
  projection[2][1] = lens.centre.y;
  return projection;
}

}  // namespace engine
