/*
 * Starts a game directly from the game-over choices or when no options window exists; otherwise
 * the options window's answer decides.
 */
#include "game/screens/game_button.h"

#include "engine/scene/object.h"
#include "game/rules/game_type.h"
#include "game/screens/menu/game_options_window.h"
#include "game/screens/ui_manager.h"

void GameButton::OnButtonClicked() {
  UIButton::OnButtonClicked();
  StartGame();
}

void GameButton::StartGame() {
  if (UIManager::GetState() == UIManager::State::gameOverChoices) {
    DoGameStartAction();
    return;
  }
  GameOptionsWindow* options = GameOptionsWindow::Instance();
  if (!options) {
    DoGameStartAction();
    return;
  }
  const GameType* type = startType();
  // A button without a start type, such as a restart, offers no sphere.
  options->SetAllowSphere(type && type->allowSphereShape);
  // The button may be gone by the time the player answers.
  const engine::Ref<GameButton> self(this);
  UIManager::ShowUIAsync(options, [self](bool confirmed) {
    if (GameButton* button = self.Get(); button && confirmed) button->DoGameStartAction();
  });
}
