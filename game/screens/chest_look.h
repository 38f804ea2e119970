#pragma once
// The chest's open look: a glow behind it while its animator is in the open state.

#include "engine/scene/component.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

class ChestLook : public engine::Component {
 public:
  static constexpr const char* kOpenState = "open";

  engine::Animator* animator = nullptr;
  engine::SceneObject* glow = nullptr;

 protected:
  void OnTick() override;
};
