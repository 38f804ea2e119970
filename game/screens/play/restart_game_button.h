#pragma once
// Restarts the current game once the player has said yes to "Restart game?".

#include "game/screens/ui_button.h"

class RestartGameButton : public UIButton {
 public:
  static constexpr const char* kQuestion = "Restart game?";

  void OnButtonClicked() override;
};
