/*
 * Keeps a box's registration and its cached world placement in step with its object. WorldToLocal
 * renews the inverse matrix and the bounding sphere together when the transform's version has
 * moved on, so it must run before worldCenter or worldRadius is read.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/scene/transform.h"

#include "engine/physics/physics.h"

namespace engine {

void BoxCollider::OnEnable() {
  Physics::Register(this);
}

void BoxCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  placementVersion_ = 0;
}

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = size;
  placementVersion_ = 0;
}

void BoxCollider::OnDisable() {
  Physics::Unregister(this);
}

const glm::mat4* BoxCollider::WorldToLocal() {
  const std::uint64_t version = transform().worldVersion();
  if (version != placementVersion_) {
    placementVersion_ = version;
    const glm::mat4 localToWorld = transform().localToWorldMatrix();
    flat_ = std::fabs(glm::determinant(localToWorld)) < 1e-12f;
    if (!flat_) worldToLocal_ = glm::inverse(localToWorld);
    worldCenter_ = glm::vec3(localToWorld * glm::vec4(center_, 1.0f));
    const glm::vec3 half = glm::abs(size_) * 0.5f;
    // The three mapped half edges together are at least as long as the way to any corner, even
    // under shear. A unit cube gets 1.5 where 0.87 would do.
    worldRadius_ = glm::length(glm::vec3(localToWorld * glm::vec4(half.x, 0, 0, 0))) +
                   glm::length(glm::vec3(localToWorld * glm::vec4(0, half.y, 0, 0))) +
                   glm::length(glm::vec3(localToWorld * glm::vec4(0, 0, half.z, 0)));
  }
  return flat_ ? nullptr : &worldToLocal_;
}

}  // namespace engine
