/*
 * Applies a control's volume to the game's mixer and passes its changes on to listeners. Creation
 * only schedules registration, which later hands the stored value to the control's SetValue.
 */
#include "game/settings/settings_control.h"

#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/delay.h"
#include "game/settings/game_audio_mixer.h"
#include "game/settings/settings_manager.h"

engine::SceneObject& SettingsControl::controlObject() const {
  return sceneObject();
}

void SettingsControl::OnCreate() {
  const engine::Ref<SettingsControl> self(this);
  engine::Delay::Frames(kSelfRegistrationDelayFrames, [self] {
    // The Ref gives null if the control was destroyed during the wait.
    if (SettingsControl* control = self.Get()) SettingsManager::RegisterSettingsControl(*control);
  });
}

void SettingsControl::SetVolume(float value) {
  const std::shared_ptr<engine::AudioMixer>& mixer = GameAudioMixer::Get();
  if (!mixer) return;
  // 0.5 becomes about -6.02 dB; value must be above 0, as log10(0) is minus infinity.
  if (!mixer->SetFloat(volumeParamName, 20.0f * std::log10(value)))
    engine::Log::Warning("The mixer has no volume named " + volumeParamName);
}

void SettingsControl::InvokeValueChangedEvent() {
  ValueChanged.Raise(this);
}
