/*
 * Filters clicks, then runs the virtual OnButtonClicked, whose base version plays the sound and
 * whose overrides add the button's action.
 */
#include "game/screens/ui_button.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "game/common/wiring.h"
#include "game/screens/game_ui.h"

void UIButton::OnPointerClick(const engine::PointerEventData& eventData) {
  // A swipe across the button turned a page; it did not press the button.
  if (eventData.gestureRecognized || !ControlInteractable()) return;
  OnButtonClicked();
}

void UIButton::OnButtonClicked() {
  if (!clip) clip = Wiring::DefaultButtonClip();
  Wiring::PlaySound(clip, clipVolume);
}

// An object with no Selectable counts as interactable, so a plain clickable picture works as a
// button too.
bool UIButton::ControlInteractable() const {
  const auto* control = sceneObject().GetComponent<engine::Selectable>();
  return !control || control->IsInteractable();
}

GameUI* UIButton::ContainingScreen() const {
  return sceneObject().GetComponentInParent<GameUI>();
}
