/*
 * Ties the pause window to the gamePaused state: Close hides the window and leaves the state
 * alone, while Back returns to play, and only from gamePaused, so elsewhere it does nothing.
 */
#include "game/screens/play/game_paused_ui_window.h"

#include "game/screens/settings/settings_ui.h"
#include "game/screens/ui_manager.h"

void GamePausedUIWindow::OnCreate() {
  GameUIWindow::OnCreate();
  Instance() = this;
  UIManager::SetStateScreen(UIManager::State::gamePaused, this);
}

void GamePausedUIWindow::OnDestroy() {
  if (Instance() == this) Instance() = nullptr;
}

void GamePausedUIWindow::ShowSettings() {
  UIManager::ShowUI(SettingsUI::Instance());
}

void GamePausedUIWindow::Close() {
  UIManager::HideUI(this);
}

void GamePausedUIWindow::Back() {
  if (UIManager::GetState() == UIManager::State::gamePaused)
    UIManager::SetState(UIManager::State::gameInProgress);
}
