#pragma once
// The main menu's "leave the game?" window. Each showing also moves the house adverts on.

#include <functional>

#include "engine/core/instance_slot.h"
#include "game/screens/windows/game_ui_window.h"
#include "game/screens/windows/i_yes_no_ui_window.h"

class ExitGameWindow : public GameUIWindow, public IYesNoUIWindow {
 public:
  static ExitGameWindow*& Instance() { return engine::InstanceOf<ExitGameWindow>(); }

  std::function<void(bool)> resultCallback;

  void DoShowActions(std::function<void()> callback) override;
  void SetResultCallback(std::function<void(bool)> callback) override;
  // Bound to the yes (true) and no (false) controls.
  void Close(bool result);
  // Its "no": the player stays.
  void Back() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
