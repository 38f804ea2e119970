#pragma once
// The settings window: the volume sliders and the mute button. It registers its controls with
// the settings manager two frames after it is made, even while hidden, so the stored volumes
// reach the mixer at start-up and not only when the window first opens. The settings sit beside
// the screens in the layers, so the scene hands the window the registration to run.

#include <functional>
#include <vector>

#include "engine/core/instance_slot.h"
#include "engine/scene/object.h"
#include "game/screens/windows/game_ui_window.h"

namespace engine {
class SceneObject;
}

class SettingsUI : public GameUIWindow {
 public:
  static SettingsUI*& Instance() { return engine::InstanceOf<SettingsUI>(); }
  static constexpr int kRegistrationDelayFrames = 2;

  // Each carries one settings control.
  std::vector<engine::Ref<engine::SceneObject>> settingsControls;
  // Registers the control on the object with the settings manager.
  std::function<void(engine::SceneObject& control)> registerSettingsControl;

  // Bound to the window's close control.
  void Close();
  // Its close.
  void Back() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
