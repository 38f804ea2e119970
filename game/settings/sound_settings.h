#pragma once
// The sound's configuration, the data asset "Sound Settings". Clips are named as the clip
// library knows them; a player template names its mixer group as the game's mixer knows it.

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace Velmor::Sound {

// How to make one audio player.
struct AudioSourceTemplate {
  // The player's own clip; empty for players that only play one-shots.
  std::string clip;
  bool loop = false;
  float volume = 1;
  std::string mixerGroup;

  template <class V>
  void Visit(V& v) {
    v("clip", clip);
    v("loop", loop);
    v("volume", volume);
    v("mixerGroup", mixerGroup);
  }

  // A new object named `name` under `parent` holding the player. A clip or group that cannot be
  // found is logged, and the player is made without it.
  engine::AudioSource* Instantiate(std::string name, engine::SceneObject* parent) const;
};

struct SoundSettings {
  static constexpr const char* kAssetName = "Sound Settings";

  AudioSourceTemplate musicSourceTemplate;
  AudioSourceTemplate sfxSourceTemplate;
  // Every named effect, by the name it is played by.
  std::vector<std::string> clips;
  // The click of buttons that have no clip of their own.
  std::string defaultUIButtonClip;

  // Every clip name the settings use, each once, in the order they first appear: what the
  // sound files must provide. Inline, so that the sound tool reads it with the engine alone.
  std::vector<std::string> AllClipNames() const {
    std::vector<std::string> names;
    auto add = [&names](const std::string& name) {
      if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
    };
    for (const std::string& clip : clips) add(clip);
    add(defaultUIButtonClip);
    add(musicSourceTemplate.clip);
    add(sfxSourceTemplate.clip);
    return names;
  }

  template <class V>
  void Visit(V& v) {
    v("musicSourceTemplate", musicSourceTemplate);
    v("sfxSourceTemplate", sfxSourceTemplate);
    v("clips", clips);
    v("defaultUIButtonClip", defaultUIButtonClip);
  }
};

}  // namespace Velmor::Sound
