/*
 * A click runs the base button's handling first, then requests the instructions state.
 */
#include "game/screens/play/instructions_button.h"

#include "game/screens/ui_manager.h"

void InstructionsButton::OnButtonClicked() {
  UIButton::OnButtonClicked();
  UIManager::SetState(UIManager::State::instructions);
}
