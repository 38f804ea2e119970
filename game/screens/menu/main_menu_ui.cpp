/*
 * Registers the menu as the screen of the mainMenu state and sends its buttons on to windows shown
 * over it. When a game is created, the menu hides itself if it is on. A showing runs the caller's
 * callback first and then, if ShowChooseGameOnArrival was called beforehand, opens the choose-game
 * window.
 */
#include "game/screens/menu/main_menu_ui.h"

#include "engine/app/application.h"
#include "engine/scene/scene_object.h"
#include "game/economy/bank.h"
#include "game/rules/game.h"
#include "game/screens/dialogs/exit_game_window.h"
#include "game/screens/menu/choose_game_window.h"
#include "game/screens/ui_manager.h"

void MainMenuUI::OnCreate() {
  GameUI::OnCreate();
  Instance() = this;
  UIManager::SetStateScreen(UIManager::State::mainMenu, this);
  // A game's first play opens on its instructions, a window: over the block, not the menu.
  gameCreated_ = Game::GameCreated.Add([this](Game*) {
    if (sceneObject().activeSelf()) UIManager::HideUI(this);
  });
}

void MainMenuUI::OnDestroy() {
  if (Instance() == this) Instance() = nullptr;
}

void MainMenuUI::DoShowActions(std::function<void()> callback) {
  if (callback) callback();
  if (!chooseGameOnArrival_) return;
  // Cleared before the window opens, so one request opens the list once and later showings of the
  // menu stay plain.
  chooseGameOnArrival_ = false;
  ShowChooseGameWindow();
}

void MainMenuUI::ShowChooseGameWindow() {
  UIManager::ShowUI(ChooseGameWindow::Instance());
}

void MainMenuUI::ExitGame() {
  UIManager::ShowUIAsync(ExitGameWindow::Instance(), [](bool yes) {
    if (yes) engine::Application::Quit();
  });
}

void MainMenuUI::TestButtonClicked() {
  Bank::AddCoins(kTestCoins, true);
  Bank::AddFragments(kTestFragments, true);
}

void MainMenuUI::Back() {
  ExitGame();
}
