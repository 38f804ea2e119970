#pragma once
// Base of the settings controls (volume sliders, the mute button): each drives the exposed
// volume parameter `volumeParamName` of the game's mixer and tells the settings manager when
// the player changes it, so that it is stored.

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/settings/i_settings_control.h"

class SettingsControl : public engine::Component, public ISettingsControl {
 public:
  static constexpr int kSelfRegistrationDelayFrames = 1;

  static inline engine::Event<SettingsControl, ISettingsControl*> ValueChanged;

  // The group whose mixer holds the parameter (the game has one mixer).
  std::string mixerGroup;
  std::string volumeParamName;
  float _defaultValue = 1;

  engine::SceneObject& controlObject() const override;
  float DefaultValue() const override { return _defaultValue; }
  void SetDefaultValue(float value) { _defaultValue = value; }
  // 20 x log10(value) decibels: 1 is 0 dB, the mute value 0.0001 is -80 dB.
  void SetVolume(float value) override;

  void InvokeValueChangedEvent();

 protected:
  // Registers itself with the settings manager one frame later.
  void OnCreate() override;
};
