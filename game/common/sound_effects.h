#pragma once
// Sound effects for the parts that show things. The screens and the sound sit side by side in
// the layers and do not know each other: the screens ask here, by clip name, and the scene
// hands this the game's sound player once both exist. Until then (and in tests that build
// screens alone) the effects are silent.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"

class SoundEffects {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  struct Player {
    std::function<void(std::string_view clip, float volume)> playByName;
    std::function<void(const Clip& clip, float volume)> play;
    std::function<Clip()> defaultButtonClip;
  };

  static void Install(Player player);

  // An unknown name is the player's to report.
  static void Play(std::string_view clip, float volume = 1);
  static void Play(const Clip& clip, float volume = 1);
  // The clip of a button that names none; nullptr when there is none, or no player.
  static Clip DefaultButtonClip();

 private:
  static Player& Installed();
};
