#pragma once
// The pause window. Its own close leaves the game paused; leaving the pause is the pause
// button's job, whose return to play shows the in-game screen and so hides every window.

#include "engine/core/instance_slot.h"
#include "game/screens/windows/game_ui_window.h"

class GamePausedUIWindow : public GameUIWindow {
 public:
  static GamePausedUIWindow*& Instance() { return engine::InstanceOf<GamePausedUIWindow>(); }

  // Opens the settings window over the pause window.
  void ShowSettings();
  void Close();
  // Back to play, as the pause button pressed again.
  void Back() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
