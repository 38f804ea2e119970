#pragma once
// A window: drawn above the visible screens, which ignore input until it is hidden again.

#include "game/screens/game_ui.h"

class GameUIWindow : public GameUI {
 public:
  bool hideOtherUIs() const override { return false; }

  // The shown window drawn above every other, or nullptr when none shows: the one the keys
  // speak to.
  static GameUIWindow* Top();
  // Whether a shown window keeps the input from the screens below it (every window but a
  // panel such as the daily bonus's): while one does, the block under it takes no wheel, pinch,
  // drag or tap, and a game's clock holds.
  static bool AnyCovering();
};
