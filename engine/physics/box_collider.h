#pragma once
// A box that pointer rays can hit. `center` and `size` are in the object's local space, so the
// box turns and scales with the object's transform (an oriented box in the world).
//
// Only colliders that are enabled on objects active in the scene take part in raycasts: they
// enter the physics registry when enabled and leave it when disabled, so a raycast never walks
// the scene.

#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

class BoxCollider final : public Component {
 public:
  BoxCollider() { NeverTicks(); }
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  // The world-to-local mapping of the box, made again only when the placement changed;
  // nullptr while the object is scaled flat and the box has no inside.
  const glm::mat4* WorldToLocal();
  // A sphere round the box in the world, from the same cached placement: rays that pass it by
  // need no closer look.
  const glm::vec3& worldCenter() const { return worldCenter_; }
  float worldRadius() const { return worldRadius_; }
  const glm::vec3& size() const { return size_; }
  void SetSize(const glm::vec3& size);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
  std::size_t registryIndex_ = 0;
  glm::mat4 worldToLocal_{1.0f};
  std::uint64_t placementVersion_ = 0;
  bool flat_ = false;
  glm::vec3 worldCenter_{0.0f};
  float worldRadius_ = 0;
};

}  // namespace engine
