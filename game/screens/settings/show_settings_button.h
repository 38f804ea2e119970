#pragma once
// Opens the settings window over whatever shows; the state stays as it is.

#include "game/screens/ui_button.h"

class ShowSettingsButton : public UIButton {
 public:
  void OnButtonClicked() override;
};
