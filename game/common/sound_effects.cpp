/*
 * Forwards each request to a single shared Player, built empty on first use; a request is dropped
 * when its function is unset, and a later Install replaces all three functions together.
 */
#include "game/common/sound_effects.h"

#include <utility>

SoundEffects::Player& SoundEffects::Installed() {
  static Player player;
  return player;
}

void SoundEffects::Install(Player player) {
  Installed() = std::move(player);
}

void SoundEffects::Play(std::string_view clip, float volume) {
  if (const Player& player = Installed(); player.playByName) player.playByName(clip, volume);
}

void SoundEffects::Play(const Clip& clip, float volume) {
  if (const Player& player = Installed(); player.play && clip) player.play(clip, volume);
}

SoundEffects::Clip SoundEffects::DefaultButtonClip() {
  const Player& player = Installed();
  return player.defaultButtonClip ? player.defaultButtonClip() : nullptr;
}
