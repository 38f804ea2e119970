/*
 * Keeps the live window in a shared slot and passes the player's answer to the callback set last;
 * leaving by Back counts as no.
 */
#include "game/screens/dialogs/exit_game_window.h"

#include <utility>

#include "game/common/wiring.h"
#include "game/screens/ui_manager.h"

void ExitGameWindow::OnCreate() {
  GameUIWindow::OnCreate();
  Instance() = this;
}

void ExitGameWindow::OnDestroy() {
  if (Instance() == this) Instance() = nullptr;
}

void ExitGameWindow::DoShowActions(std::function<void()> callback) {
  if (callback) callback();
  Wiring::AdvanceHouseAdverts();
}

void ExitGameWindow::SetResultCallback(std::function<void(bool)> callback) {
  resultCallback = std::move(callback);
}

void ExitGameWindow::Close(bool result) {
  UIManager::HideUI(this);
  // A copy is called, so an answer that sets a new callback does not destroy the one still
  // running.
  if (const std::function<void(bool)> callback = resultCallback) callback(result);
}

void ExitGameWindow::Back() {
  Close(false);
}
