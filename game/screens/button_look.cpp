/*
 * Turns pointer events into a button's look. The handlers set or clear the pressed and hovered
 * flags, and ShowSprite picks the picture from those flags, so they must be updated before it is
 * called. Scale and veil changes are tweened, except when the button is disabled, which puts
 * everything back at once. The faded look is separate: each tick compares the control's switch
 * with what was last shown.
 */
#include "game/screens/button_look.h"

#include <glm/glm.hpp>

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace {
// Multiplied in on press and divided out on release, so no part may be zero: 1.0 goes to 0.85 and
// back to 1.0. Alpha is 1, so a fade applied during a press survives the release.
constexpr glm::vec4 kPressedTint{0.85f, 0.85f, 0.85f, 1.0f};

}  // namespace

void ButtonLook::OnCreate() {
  control_ = sceneObject().GetComponent<engine::Selectable>();
  if (!image) image = sceneObject().GetComponent<engine::Image>();
  if (image && normalSprite.empty()) normalSprite = image->sprite();
}

void ButtonLook::OnPointerDown(const engine::PointerEventData&) {
  if (control_ && !control_->IsInteractable()) return;
  pressed_ = true;
  // Ends a release still growing the button back, which would work against the squeeze.
  engine::Tweens::Kill(&transform());
  engine::Tweens::Scale(transform(), kPressedScale, kPressDuration);
  if (!image) return;
  if (pressedSprite.empty())
    image->SetColor(image->color() * kPressedTint);
  else
    ShowSprite();
}

void ButtonLook::OnPointerUp(const engine::PointerEventData&) {
  Release();
}

void ButtonLook::OnPointerEnter(const engine::PointerEventData&) {
  if (hovered_ || !image || (control_ && !control_->IsInteractable())) return;
  hovered_ = true;
  if (!hoverSprite.empty()) ShowSprite();
  if (hoverVeil) {
    engine::Tweens::Kill(static_cast<engine::Graphic*>(hoverVeil));
    engine::Tweens::Fade(*hoverVeil, kHoverVeilAlpha, kHoverFade);
  }
}

void ButtonLook::OnPointerExit(const engine::PointerEventData&) {
  Unhover();
}

void ButtonLook::OnDisable() {
  // Worked out before the flags are cleared below, since it depends on them.
  const bool pictureChanged =
      (pressed_ && !pressedSprite.empty()) || (hovered_ && !hoverSprite.empty());
  // The press's look came last, so it goes first.
  if (pressed_) {
    pressed_ = false;
    engine::Tweens::Kill(&transform());
    transform().SetLocalScale(glm::vec3(1.0f));
    if (image && pressedSprite.empty()) image->SetColor(image->color() / kPressedTint);
  }
  Unhover();
  if (image && pictureChanged) ShowSprite();
}

// Does not ask whether the control is interactable: one switched off while held must still lose
// its pressed look. A press that was ignored never set the flag, so its release does nothing.
void ButtonLook::Release() {
  if (!pressed_) return;
  pressed_ = false;
  engine::Tweens::Kill(&transform());
  engine::Tweens::Scale(transform(), 1.0f, kPressDuration);
  if (!image) return;
  if (pressedSprite.empty())
    image->SetColor(image->color() / kPressedTint);
  else
    ShowSprite();
}

void ButtonLook::Unhover() {
  if (!hovered_) return;
  hovered_ = false;
  if (image && !hoverSprite.empty()) ShowSprite();
  if (hoverVeil) {
    engine::Tweens::Kill(static_cast<engine::Graphic*>(hoverVeil));
    // Switched off, the button comes back without it at once.
    if (isActiveAndEnabled())
      engine::Tweens::Fade(*hoverVeil, 0.0f, kHoverFade);
    else
      hoverVeil->SetAlpha(0.0f);
  }
}

// Uses `image` without a check, so callers test it first.
void ButtonLook::ShowSprite() {
  if (pressed_ && !pressedSprite.empty())
    image->SetSprite(pressedSprite);
  else if (hovered_ && !hoverSprite.empty())
    image->SetSprite(hoverSprite);
  else
    image->SetSprite(normalSprite);
}

void ButtonLook::OnTick() {
  // The control's own switch only: a window over the screen must not fade its buttons.
  const bool interactable = !control_ || control_->interactable();
  // Acts only on a change. The shown state starts as true, so a button that begins switched off
  // fades on its first tick with an image.
  if (interactable == shownInteractable_ || !image) return;
  shownInteractable_ = interactable;
  image->SetAlpha(interactable ? 1.0f : kDisabledAlpha);
}
