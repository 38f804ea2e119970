/*
 * Leaving disposes of the current game and then requests the main menu. From the game-over choices
 * nothing is saved; elsewhere a yes saves first.
 */
#include "game/screens/play/quit_game_button.h"

#include "game/rules/game.h"
#include "game/screens/dialogs/message_dialog_window.h"
#include "game/screens/ui_manager.h"

void QuitGameButton::OnButtonClicked() {
  UIButton::OnButtonClicked();
  if (UIManager::GetState() == UIManager::State::gameOverChoices) {
    if (Game* game = Game::current()) game->Dispose();
    UIManager::SetState(UIManager::State::mainMenu);
    return;
  }
  MessageDialogWindow* dialog = MessageDialogWindow::Instance();
  if (!dialog) return;
  dialog->SetMessage(kQuestion);
  UIManager::ShowUIAsync(dialog, [](bool yes) {
    if (!yes) return;
    // Looked up when the answer arrives, not when the question was asked. Saving has to come
    // before Dispose.
    if (Game* game = Game::current()) {
      game->SaveGameState();
      game->Dispose();
    }
    UIManager::SetState(UIManager::State::mainMenu);
  });
}
