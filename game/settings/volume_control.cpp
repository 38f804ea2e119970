/*
 * Ties a slider to a mixer volume: the player's moves set the volume and are announced for
 * storing, while a restored value moves the slider silently.
 */
#include "game/settings/volume_control.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"

engine::Slider* VolumeControl::slider() const {
  if (!_slider) _slider = sceneObject().GetComponent<engine::Slider>();
  return _slider;
}

void VolumeControl::OnCreate() {
  // The base call schedules the registration that brings back the stored value.
  SettingsControl::OnCreate();
  if (engine::Slider* s = slider())
    sliderChanged_ = s->onValueChanged.Add([this](float value) { OnSliderValuedChanged(value); });
}

float VolumeControl::Value() const {
  const engine::Slider* s = slider();
  return s ? s->value() : DefaultValue();
}

void VolumeControl::SetValue(float value) {
  engine::Slider* s = slider();
  if (!s) return;
  // Without notifying, so restoring a value does not store it again.
  s->SetValueWithoutNotify(value);
  SetVolume(s->value());
}

void VolumeControl::OnSliderValuedChanged(float value) {
  SetVolume(value);
  InvokeValueChangedEvent();
}
