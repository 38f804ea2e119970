/*
 * Turns stored local placement into world placement and back. World getters walk up the parent
 * chain on each call and keep no cached result, so a change to an ancestor shows at once and the
 * cost grows with depth. World setters convert through the parent and end in the local setters,
 * which normalise rotations and stamp a new version.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Brings an angle into the range from 0 up to but not including 360: 725 gives 5, and -40 gives
// 320, since fmod keeps the sign of its input.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // fmod may give exactly 360 after rounding a tiny negative value.
  return d >= 360.0f ? 0.0f : d;
}

}  // namespace

Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
  // Inverse of FromEuler (R = Ry * Rx * Rz): read the angles off the rotation matrix.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; element (row 1, col 2) = -sin(x).
  const float sx = -m[2][1];
  float x, y, z;
  // Near a pitch of 90 degrees either way cos(x) vanishes, and with it both arguments of the atan2
  // calls for y and z. The limit also keeps a value rounded past 1 away from asin, which would
  // return NaN.
  if (std::abs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    // Only the combined turn can be recovered here: angles (90, 30, 10) come back as (90, 20, 0),
    // and (-90, 30, 10) as (270, 40, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const {
  return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(FromEuler(degrees));
}

// Stamps come from one counter shared by all transforms, so a touch anywhere in the chain becomes
// its new maximum: stamps 3 and 5 give 5, and touching either when the counter stands at 9 gives
// 10. Re-parenting must touch as well, or a move under an older parent could leave the maximum
// unchanged.
std::uint64_t Transform::worldVersion() const {
  std::uint64_t version = version_;
  for (const Transform* p = parent(); p; p = p->parent()) version = std::max(version, p->version_);
  return version;
}

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::eulerAngles() const {
  return ToEuler(rotation());
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetRotation(const glm::quat& worldRotation) {
  const Transform* p = parent();
  SetLocalRotation(p ? glm::inverse(p->rotation()) * worldRotation : worldRotation);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(FromEuler(degrees));
}

// Quaternion products apply from right to left, so the side on which turn is multiplied decides
// whose axes it uses.
void Transform::Turn(const glm::quat& turn, Space space) {
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  Turn(FromEuler(eulerDegrees), space);
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
  Turn(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)), space);
}

// A Self offset is rotated but not scaled, so its length is in world units whatever the object's
// scale.
void Transform::Translate(const glm::vec3& offset, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

}  // namespace engine
