/*
 * Holds the window's shared instance slot from creation to destruction; cancel and back both hide
 * it through UIManager.
 */
#include "game/screens/menu/choose_game_window.h"

#include "game/screens/ui_manager.h"

void ChooseGameWindow::OnCreate() {
  GameUIWindow::OnCreate();
  Instance() = this;
}

void ChooseGameWindow::OnDestroy() {
  if (Instance() == this) Instance() = nullptr;
}

void ChooseGameWindow::CancelButtonClicked() {
  UIManager::HideUI(this);
}

void ChooseGameWindow::Back() {
  CancelButtonClicked();
}
