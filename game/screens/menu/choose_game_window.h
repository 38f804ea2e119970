#pragma once
// The list of game types to start, one start button each, over the main menu.

#include "engine/core/instance_slot.h"
#include "game/screens/windows/game_ui_window.h"

class ChooseGameWindow : public GameUIWindow {
 public:
  static ChooseGameWindow*& Instance() { return engine::InstanceOf<ChooseGameWindow>(); }

  // Bound to the window's cancel control.
  void CancelButtonClicked();
  // Its cancel.
  void Back() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
