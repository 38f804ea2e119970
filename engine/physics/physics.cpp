#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// The live colliders of the runtime.
struct LiveColliders {
  LiveColliders() { colliders.reserve(2048); }  // a full pool of cubes registers without growing
  std::vector<BoxCollider*> colliders;
};

std::vector<BoxCollider*>& Registry() {
  return Runtime::Current().Get<LiveColliders>().colliders;
}

// Distance along the ray at which it enters the box, or a negative number for a miss (also when
// the ray starts inside). `origin` and `direction` are in the box's local space; the distance is
// the same parameter in world space because the mapping is affine.
float EnterDistance(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& min,
                    const glm::vec3& max) {
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = origin[axis];
    const float d = direction[axis];
    if (std::fabs(d) < 1e-12f) {
      if (o < min[axis] || o > max[axis]) return -1.0f;
      continue;
    }
    float near = (min[axis] - o) / d;
    float far = (max[axis] - o) / d;
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    exit = std::min(exit, far);
    if (enter > exit) return -1.0f;
  }
  return enter;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  return Raycast(ray, hit, maxDistance, nullptr, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, ColliderFilter accept,
                      const void* context) {
  const float length = glm::length(ray.direction);
  if (!(length > 0.0f) || !std::isfinite(length)) return false;
  const glm::vec3 direction = ray.direction / length;

  bool found = false;
  float nearest = maxDistance;
  for (BoxCollider* collider : Registry()) {
    const glm::mat4* mapping = collider->WorldToLocal();
    if (!mapping) continue;
    // Passes the bounding sphere by, or meets it only behind the origin or beyond the nearest.
    const glm::vec3 toCenter = collider->worldCenter() - ray.origin;
    const float along = glm::dot(toCenter, direction);
    const float radius = collider->worldRadius();
    if (along < -radius || along - radius > nearest) continue;
    if (glm::dot(toCenter, toCenter) - along * along > radius * radius) continue;
    const glm::mat4& worldToLocal = *mapping;
    const glm::vec3 localOrigin = glm::vec3(worldToLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 localDirection = glm::vec3(worldToLocal * glm::vec4(direction, 0.0f));
    const glm::vec3 half = glm::abs(collider->size()) * 0.5f;
    const float distance = EnterDistance(localOrigin, localDirection, collider->center() - half,
                                         collider->center() + half);
    if (distance < 0.0f || distance > nearest) continue;
    if (found && distance == nearest) continue;  // an exact tie keeps the earlier find
    if (accept && !accept(*collider, context)) continue;
    found = true;
    nearest = distance;
    hit.collider = collider;
    hit.distance = distance;
  }
  if (found) hit.point = ray.origin + direction * hit.distance;
  return found;
}

std::size_t Physics::ColliderCount() {
  return Registry().size();
}

void Physics::Register(BoxCollider* collider) {
  std::vector<BoxCollider*>& colliders = Registry();
  collider->registryIndex_ = colliders.size();
  colliders.push_back(collider);
}

void Physics::Unregister(BoxCollider* collider) {
  std::vector<BoxCollider*>& colliders = Registry();
  const std::size_t index = collider->registryIndex_;
  if (index >= colliders.size() || colliders[index] != collider) return;
  colliders[index] = colliders.back();
  colliders[index]->registryIndex_ = index;
  colliders.pop_back();
}

}  // namespace engine
