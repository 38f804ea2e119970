#pragma once
// Keeps the settings controls' values across runs: a control's stored value is applied when it
// registers, and every change the player makes is written and flushed at once.

#include <string>

class ISettingsControl;

class SettingsManager {
 public:
  static constexpr const char* kKeySuffix = "_value";

  // Start-up initialiser, once, after the scene has loaded.
  static void Init();
  static void RegisterSettingsControl(ISettingsControl& settingsControl);

  // The control's key: its scene object's name followed by "_value".
  static std::string KeyOf(const ISettingsControl& settingsControl);

 private:
  static void OnValueChanged(ISettingsControl* settingsControl);
};
