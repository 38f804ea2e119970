/*
 * Runs the base button's click handling first, then the action if one is set.
 */
#include "game/screens/action_button.h"

void ActionButton::OnButtonClicked() {
  UIButton::OnButtonClicked();
  if (action) action();
}
