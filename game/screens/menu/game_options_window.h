#pragma once
// Asks for the shape (cube or sphere) and the rotation (free or fixed) of the game about to
// start. Every showing starts at cube shape and free rotation; the toggles keep what the
// player leaves them at until the next showing.

#include <functional>

#include "engine/core/instance_slot.h"
#include "engine/scene/object.h"
#include "game/screens/windows/game_ui_window.h"
#include "game/screens/windows/i_yes_no_ui_window.h"

namespace engine {
class Toggle;
class ToggleGroup;
}  // namespace engine

class GameOptionsWindow : public GameUIWindow, public IYesNoUIWindow {
 public:
  static GameOptionsWindow*& Instance() { return engine::InstanceOf<GameOptionsWindow>(); }

  engine::Ref<engine::Toggle> cubeToggle;
  engine::Ref<engine::Toggle> sphereToggle;
  engine::Ref<engine::Toggle> fixedToggle;
  // Holds the cube and sphere toggles.
  engine::Ref<engine::ToggleGroup> toggleGroup;
  std::function<void(bool)> resultCallback;

  bool isSphere() const;
  bool isFixed() const;

  void DoShowActions(std::function<void()> callback) override;
  void SetResultCallback(std::function<void(bool)> callback) override;
  // Bound to the window's controls: true starts, false cancels.
  void Close(bool result);
  // Its cancel.
  void Back() override;
  void SetAllowSphere(bool allowed);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
