/*
 * Plays the click sound through the base, then has UIManager show the settings window.
 */
#include "game/screens/settings/show_settings_button.h"

#include "game/screens/settings/settings_ui.h"
#include "game/screens/ui_manager.h"

void ShowSettingsButton::OnButtonClicked() {
  UIButton::OnButtonClicked();
  UIManager::ShowUI(SettingsUI::Instance());
}
