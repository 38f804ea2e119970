/*
 * Keeps the live window reachable through one static pointer, set on creation and emptied on
 * destruction or runtime reset, and hides the window on cancel.
 */
#include "game/screens/choose_game_window.h"

#include "engine/core/runtime_reset.h"
#include "game/screens/ui_manager.h"

ChooseGameWindow* ChooseGameWindow::Instance = nullptr;

namespace {
const bool kRegistered =
    engine::RuntimeReset::Register([] { ChooseGameWindow::Instance = nullptr; });
}  // namespace

void ChooseGameWindow::OnCreate() {
  GameUIWindow::OnCreate();
  Instance = this;
}

void ChooseGameWindow::OnDestroy() {
  // Cleared only by its holder, so a later window's claim survives.
  if (Instance == this) Instance = nullptr;
}

void ChooseGameWindow::CancelButtonClicked() {
  UIManager::HideUI(this);
}
