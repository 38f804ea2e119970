#pragma once
// The chest's open look: while its animator is in the open state the chest shows its open
// picture (lid thrown back, gold inside) with a glow behind it; otherwise the closed one.

#include "engine/scene/component.h"
#include "engine/ui/sprite.h"

namespace engine {
class Animator;
class Image;
class SceneObject;
}  // namespace engine

class ChestLook : public engine::Component {
 public:
  static constexpr const char* kOpenState = "open";

  engine::Animator* animator = nullptr;
  engine::SceneObject* glow = nullptr;
  engine::Image* picture = nullptr;
  engine::Sprite closedSprite;
  engine::Sprite openSprite;

 protected:
  void OnTick() override;

 private:
  bool shownOpen_ = false;
};
