#include "engine/physics/box_collider.h"

#include "engine/physics/physics.h"

namespace engine {

void BoxCollider::OnEnable() {
  Physics::Register(this);
}

void BoxCollider::OnDisable() {
  Physics::Unregister(this);
}

}  // namespace engine
