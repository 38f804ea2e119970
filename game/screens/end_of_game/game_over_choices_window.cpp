/*
 * Offers ways on from a finished game. Both exits here dispose of the current game and then switch
 * to the mainMenu state; ChooseAnotherGame also leaves a request with the menu in between.
 */
#include "game/screens/end_of_game/game_over_choices_window.h"

#include "game/common/wiring.h"
#include "game/rules/game.h"
#include "game/screens/menu/main_menu_ui.h"
#include "game/screens/ui_manager.h"

void GameOverChoicesWindow::OnCreate() {
  GameUIWindow::OnCreate();
  Instance() = this;
  UIManager::SetStateScreen(UIManager::State::gameOverChoices, this);
}

void GameOverChoicesWindow::OnDestroy() {
  if (Instance() == this) Instance() = nullptr;
}

void GameOverChoicesWindow::DoShowActions(std::function<void()> callback) {
  if (callback) callback();
  // The extra treasure video's offer joins here when the rewarded videos arrive.
  Wiring::AdvanceHouseAdverts();
}

void GameOverChoicesWindow::ChooseAnotherGame() {
  if (Game* game = Game::current()) game->Dispose();
  // Asked before the state change, so the request is already in place when the menu arrives;
  // without a menu instance the state still changes.
  if (MainMenuUI* menu = MainMenuUI::Instance()) menu->ShowChooseGameOnArrival();
  UIManager::SetState(UIManager::State::mainMenu);
}

void GameOverChoicesWindow::Back() {
  if (Game* game = Game::current()) game->Dispose();
  UIManager::SetState(UIManager::State::mainMenu);
}
