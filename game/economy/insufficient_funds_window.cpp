/*
 * Keeps the current window reachable through Instance while it exists, and closes it through
 * UIManager.
 */
#include "game/economy/insufficient_funds_window.h"

#include "engine/core/runtime_reset.h"
#include "game/screens/ui_manager.h"

InsufficientFundsWindow* InsufficientFundsWindow::Instance = nullptr;

namespace {
const bool kRegistered =
    engine::RuntimeReset::Register([] { InsufficientFundsWindow::Instance = nullptr; });
}  // namespace

void InsufficientFundsWindow::OnCreate() {
  GameUIWindow::OnCreate();
  Instance = this;
}

void InsufficientFundsWindow::OnDestroy() {
  // Another window may have taken Instance since; its pointer must survive this one's end.
  if (Instance == this) Instance = nullptr;
}

void InsufficientFundsWindow::Close() {
  UIManager::HideUI(this);
}
