#include "engine/render/camera.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/screen.h"
#include "engine/core/runtime_reset.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

[[maybe_unused]] const bool registered = RuntimeReset::Register([] { Cameras().clear(); });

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

glm::vec2 Camera::HalfExtents(float aspect) const {
  const float half = std::tan(glm::radians(fieldOfView_) * 0.5f);
  if (!(aspect > 0.0f)) aspect = 1.0f;
  return aspect >= 1.0f ? glm::vec2(half * aspect, half) : glm::vec2(half, half / aspect);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPixel) const {
  const glm::vec2 ndc = 2.0f * screenPixel / Screen::size() - 1.0f;
  const glm::vec2 half = HalfExtents(ScreenAspect());
  const glm::vec3 onNearPlane = glm::vec3(ndc * half, 1.0f) * nearClipPlane_;
  const Transform& t = transform();
  const glm::quat rotation = t.rotation();
  return Ray{t.position() + rotation * onNearPlane, glm::normalize(rotation * onNearPlane)};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const {
  const glm::vec3 p = glm::vec3(ViewMatrix() * glm::vec4(worldPoint, 1.0f));
  const glm::vec2 half = HalfExtents(ScreenAspect());
  const glm::vec2 ndc = glm::vec2(p.x, p.y) / (p.z * half);
  const glm::vec2 screen = (ndc + 1.0f) * 0.5f * Screen::size();
  return {screen, p.z};
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  const glm::mat4 cameraToWorld =
      glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  const float verticalFieldOfView = 2.0f * std::atan(HalfExtents(aspect).y);
  return glm::perspectiveLH_NO(verticalFieldOfView, aspect, nearClipPlane_, farClipPlane_);
}

}  // namespace engine
