#pragma once
// Ray queries against the live box colliders.

#include <cstddef>
#include <limits>

#include <glm/glm.hpp>

#include "engine/physics/ray.h"

namespace engine {

class BoxCollider;

struct RaycastHit {
  BoxCollider* collider = nullptr;
  glm::vec3 point{0.0f};
  float distance = 0.0f;
};

class Physics {
 public:
  // The nearest box the ray enters within `maxDistance`, among enabled colliders on objects
  // active in the scene. A box the ray starts inside is not hit: a cube cut open by the
  // camera's near plane cannot be picked. Boxes squashed flat by a zero scale are never hit.
  static bool Raycast(const Ray& ray, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity());
  // The same among the colliders `accept` lets through (called with `context`); the others
  // are passed through as if absent.
  using ColliderFilter = bool (*)(const BoxCollider& collider, const void* context);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, ColliderFilter accept,
                      const void* context);

  // Colliders currently taking part in raycasts.
  static std::size_t ColliderCount();

 private:
  friend class BoxCollider;
  static void Register(BoxCollider* collider);
  static void Unregister(BoxCollider* collider);
};

}  // namespace engine
