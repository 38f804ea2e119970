#pragma once
// The game's one audio mixer. Its groups and exposed volume parameters are authored by the app,
// which hands the mixer over before the sound starts; players and settings controls then find
// their output groups in it by name.

#include <memory>
#include <string_view>

#include "engine/audio/audio_mixer.h"

class GameAudioMixer {
 public:
  static void Set(std::shared_ptr<engine::AudioMixer> mixer);
  // nullptr until the app has set one; a new runtime starts without it.
  static const std::shared_ptr<engine::AudioMixer>& Get();
  // nullptr for an empty name (a player that goes straight out); a name the mixer does not have,
  // or no mixer at all, is logged, and the player then goes straight out too.
  static std::shared_ptr<engine::AudioMixerGroup> FindGroup(std::string_view name);
};
