#pragma once
// Opens the current game's instructions.

#include "game/screens/ui_button.h"

class InstructionsButton : public UIButton {
 public:
  void OnButtonClicked() override;
};
