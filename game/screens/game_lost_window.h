#pragma once
// After a timed game ran out of time; it leads straight to the game-over choices.

#include <functional>

#include "game/screens/game_ui_window.h"

class GameLostWindow : public GameUIWindow {
 public:
  static GameLostWindow* Instance;

  void DoShowActions(std::function<void()> callback) override;
  // Bound to the continue control.
  void Close();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
