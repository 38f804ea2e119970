#pragma once
// The flash that tells the player a collected design earned a bonus: the group over the bonus
// picture fades in quickly and out slowly, with a chime. It rests invisible.

#include "engine/core/instance_slot.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class CanvasGroup;
}

class CollectionBonusImage : public engine::Component {
 public:
  static CollectionBonusImage*& instance() { return engine::InstanceOf<CollectionBonusImage>(); }
  static constexpr float kFadeInDuration = 0.35f;
  static constexpr float kFadeOutDuration = 2.0f;

  engine::Ref<engine::CanvasGroup> canvasGroup;

  // Restarts the flash from where the group stands; nothing without an image in the scene.
  static void Show();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Flash();
};
