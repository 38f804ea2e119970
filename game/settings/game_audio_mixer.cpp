/*
 * Keeps the mixer in storage that belongs to the current runtime and looks up output groups in it
 * by name.
 */
#include "game/settings/game_audio_mixer.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace {

// The mixer the app handed over, for one run.
struct HandedMixer {
  std::shared_ptr<engine::AudioMixer> mixer;
};

// Returns the slot itself, not a copy, so Set can assign through it and the reference from Get
// shows a mixer set later.
std::shared_ptr<engine::AudioMixer>& Mixer() {
  return engine::Runtime::Current().Get<HandedMixer>().mixer;
}

}  // namespace

void GameAudioMixer::Set(std::shared_ptr<engine::AudioMixer> mixer) {
  Mixer() = std::move(mixer);
}

const std::shared_ptr<engine::AudioMixer>& GameAudioMixer::Get() {
  return Mixer();
}

std::shared_ptr<engine::AudioMixerGroup> GameAudioMixer::FindGroup(std::string_view name) {
  // Tested before the mixer, so a player meant to go unmixed causes no warning even while no mixer
  // is set.
  if (name.empty()) return nullptr;
  if (!Mixer()) {
    engine::Log::Warning("GameAudioMixer: no mixer has been set; the players of group '" +
                         std::string(name) + "' play unmixed");
    return nullptr;
  }
  std::shared_ptr<engine::AudioMixerGroup> group = Mixer()->FindGroup(name);
  if (!group)
    engine::Log::Warning("GameAudioMixer: the mixer '" + Mixer()->name() + "' has no group '" +
                         std::string(name) + "'; its players play unmixed");
  return group;
}
