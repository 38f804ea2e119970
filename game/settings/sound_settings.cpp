/*
 * Builds an audio player from a template: a new scene object with an audio source, set up with the
 * template's clip, loop flag, volume and mixer group.
 */
#include "game/settings/sound_settings.h"

#include <memory>
#include <utility>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "game/settings/game_audio_mixer.h"

namespace Velmor::Sound {

engine::AudioSource* AudioSourceTemplate::Instantiate(std::string name,
                                                      engine::SceneObject* parent) const {
  engine::SceneObject* object = engine::SceneObject::Create(std::move(name), parent);
  auto* source = object->AddComponent<engine::AudioSource>();
  // Players for one-shots name no clip, so they skip the lookup and its warning.
  if (!clip.empty()) {
    std::shared_ptr<const engine::AudioClip> found = engine::AudioClipLibrary::Find(clip);
    // The warning reads object->name() because name was moved from above.
    if (!found)
      engine::Log::Warning("Sound: the clip '" + clip + "' of the player '" + object->name() +
                           "' is not loaded");
    source->SetClip(std::move(found));
  }
  source->SetLoop(loop);
  source->SetVolume(volume);
  source->SetOutputAudioMixerGroup(GameAudioMixer::FindGroup(mixerGroup));
  return source;
}

}  // namespace Velmor::Sound
