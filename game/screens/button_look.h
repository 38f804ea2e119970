#pragma once
// How a button answers the hand: a quick squeeze to 0.95 and its pressed picture while held,
// and a faded look while its control is switched off (a continue button waiting for a post).

#include "engine/scene/component.h"
#include "engine/scene/pointer_handlers.h"
#include "engine/ui/sprite.h"

namespace engine {
class Image;
class Selectable;
}  // namespace engine

class ButtonLook : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
 public:
  static constexpr float kPressedScale = 0.95f;
  static constexpr float kPressDuration = 0.08f;
  static constexpr float kDisabledAlpha = 0.45f;

  engine::Image* image = nullptr;
  engine::Sprite normalSprite;
  // Empty: the normal picture, darkened.
  engine::Sprite pressedSprite;

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnTick() override;

 private:
  void Release();

  engine::Selectable* control_ = nullptr;
  bool pressed_ = false;
  bool shownInteractable_ = true;
};
