#pragma once
// A window: drawn above the visible screens, which ignore input until it is hidden again.

#include "game/screens/game_ui.h"

class GameUIWindow : public GameUI {
 public:
  bool hideOtherUIs() const override { return false; }
};
