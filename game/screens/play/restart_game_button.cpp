#include "game/screens/play/restart_game_button.h"

#include "game/rules/game.h"
#include "game/screens/dialogs/message_dialog_window.h"
#include "game/screens/ui_manager.h"

void RestartGameButton::OnButtonClicked() {
  UIButton::OnButtonClicked();
  // Again after the sound: a control bound straight to this call skips the click handler.
  if (!ControlInteractable()) return;
  MessageDialogWindow* dialog = MessageDialogWindow::Instance();
  if (!dialog) return;
  dialog->SetMessage(kQuestion);
  UIManager::ShowUIAsync(dialog, [](bool yes) {
    if (Game* game = Game::current(); yes && game) game->RestartGame();
  });
}
