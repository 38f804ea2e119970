/*
 * Publishes the window through a static pointer, which destruction clears only if it still names
 * this window; Close hides it through UIManager.
 */
#include "game/screens/insufficient_funds_window.h"

#include "game/screens/ui_manager.h"

InsufficientFundsWindow* InsufficientFundsWindow::Instance = nullptr;

void InsufficientFundsWindow::OnCreate() {
  GameUIWindow::OnCreate();
  Instance = this;
}

void InsufficientFundsWindow::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void InsufficientFundsWindow::Close() {
  UIManager::HideUI(this);
}
