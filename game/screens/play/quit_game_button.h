#pragma once
// Leaves the current game for the main menu: at once from the game-over choices, elsewhere
// once the player has said yes to abandoning the game.

#include "game/screens/ui_button.h"

class QuitGameButton : public UIButton {
 public:
  static constexpr const char* kQuestion = "Abandon current game and return to main menu?";

  void OnButtonClicked() override;
};
