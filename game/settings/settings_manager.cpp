/*
 * Links the settings controls to the preference store: registering reads a control's value, and
 * its change event writes it back under the same key.
 */
#include "game/settings/settings_manager.h"

#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_object.h"
#include "game/settings/settings_control.h"

namespace {

// The run's one listener to the controls; a new runtime starts without the last one's.
struct SettingsListening {
  engine::Subscription valueChanged;
};

}  // namespace

void SettingsManager::Init() {
  // The subscription is kept in the runtime's storage, so the listener outlives this call.
  engine::Runtime::Current().Get<SettingsListening>().valueChanged =
      SettingsControl::ValueChanged.Add([](ISettingsControl* control) { OnValueChanged(control); });
}

std::string SettingsManager::KeyOf(const ISettingsControl& settingsControl) {
  return settingsControl.controlObject().name() + kKeySuffix;
}

void SettingsManager::RegisterSettingsControl(ISettingsControl& settingsControl) {
  // A control with nothing stored gets its own default, and SetValue also brings the mixer into
  // line.
  settingsControl.SetValue(
      engine::PreferenceStore::GetFloat(KeyOf(settingsControl), settingsControl.DefaultValue()));
}

void SettingsManager::OnValueChanged(ISettingsControl* settingsControl) {
  // An announcement without a control has no key to store under.
  if (!settingsControl) return;
  engine::PreferenceStore::SetFloat(KeyOf(*settingsControl), settingsControl->Value());
  engine::PreferenceStore::Flush();
}
