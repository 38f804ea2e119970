#pragma once
// How a button answers the hand: a quick squeeze to 0.95 and its pressed picture while held,
// its lighter hover picture while a desktop mouse rests on it (or, for an icon button, a
// light veil faded in over it), and a faded look while its control is switched off (a continue
// button waiting for a post). A button without a pressed picture darkens its own.

#include "engine/scene/component.h"
#include "engine/scene/pointer_handlers.h"
#include "engine/ui/sprite.h"

namespace engine {
class Image;
class Selectable;
}  // namespace engine

class ButtonLook : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler {
 public:
  static constexpr float kPressedScale = 0.95f;
  static constexpr float kPressDuration = 0.08f;
  static constexpr float kDisabledAlpha = 0.45f;
  // The veil's alpha over a hovered icon button, and how fast it comes and goes.
  static constexpr float kHoverVeilAlpha = 0.3f;
  static constexpr float kHoverFade = 0.1f;

  engine::Image* image = nullptr;
  engine::Sprite normalSprite;
  // Empty: the normal picture, darkened.
  engine::Sprite pressedSprite;
  // Shown while hovered, over the normal picture.
  engine::Sprite hoverSprite;
  // A white picture over the whole button, clear until hovered (buttons without hover art).
  engine::Image* hoverVeil = nullptr;

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;
  void OnPointerEnter(const engine::PointerEventData& eventData) override;
  void OnPointerExit(const engine::PointerEventData& eventData) override;

  bool hovered() const { return hovered_; }

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnTick() override;

 private:
  void Release();
  void Unhover();
  // The picture for the look it has now: pressed before hovered before normal.
  void ShowSprite();

  engine::Selectable* control_ = nullptr;
  bool pressed_ = false;
  bool hovered_ = false;
  bool shownInteractable_ = true;
};
