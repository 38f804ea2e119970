/*
 * Keeps the instance slot on the live settings window, passes its controls to the registration
 * hook once the delay is over, and closes through UIManager.
 */
#include "game/screens/settings/settings_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/tasks/delay.h"
#include "game/screens/ui_manager.h"

void SettingsUI::OnCreate() {
  const engine::Ref<SettingsUI> self(this);
  engine::Delay::Frames(kRegistrationDelayFrames, [self] {
    // The window may be gone when the delay ends, so it is looked up again through the Ref.
    const SettingsUI* window = self.Get();
    if (!window || !window->registerSettingsControl) return;
    for (const auto& entry : window->settingsControls)
      if (engine::SceneObject* object = entry.Get()) window->registerSettingsControl(*object);
  });
  GameUIWindow::OnCreate();
  Instance() = this;
}

void SettingsUI::OnDestroy() {
  if (Instance() == this) Instance() = nullptr;
}

void SettingsUI::Close() {
  UIManager::HideUI(this);
}

void SettingsUI::Back() {
  Close();
}
