#pragma once
// The window shown when the player tries to buy a design the balances do not cover. It only
// tells; its close control is bound to Close.

#include "game/screens/game_ui_window.h"

class InsufficientFundsWindow : public GameUIWindow {
 public:
  static InsufficientFundsWindow* Instance;

  void Close();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
