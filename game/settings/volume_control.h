#pragma once
// A volume slider: its value is the slider's, and every move of the slider by the player is
// applied and stored.

#include "engine/core/event.h"
#include "game/settings/settings_control.h"

namespace engine {
class Slider;
}

class VolumeControl : public SettingsControl {
 public:
  float Value() const override;
  // Moves the slider without notifying its listeners, then applies its resulting value.
  void SetValue(float value) override;
  // The slider's value-changed listener.
  void OnSliderValuedChanged(float value);

 protected:
  void OnCreate() override;

 private:
  engine::Slider* slider() const;

  mutable engine::Slider* _slider = nullptr;
  engine::Subscription sliderChanged_;
};
