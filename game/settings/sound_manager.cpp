/*
 * Plays the music and the short effects, keeping its state in a RunState held by the current
 * runtime. Init prepares the scene object, settings, clips, music and pool, then subscribes to the
 * game's announcements, which end in PlaySFX. An effect takes an inactive player, plays once and
 * notes when it will be over; a component on the players' object later switches finished players
 * off. A player's index in the pool is also its index in the list of free times, so the two lists
 * must change together.
 */
#include "game/settings/sound_manager.h"

#include <limits>
#include <optional>
#include <utility>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/resources/resources.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/time/game_time.h"
#include "game/rules/game.h"
#include "game/rules/hearing.h"

namespace Velmor::Sound {

SoundManager::RunState& SoundManager::Run() {
  return engine::Runtime::Current().Get<RunState>();
}

namespace {

// Room for a few busy moments beyond the start-up pool before the list itself reallocates.
constexpr std::size_t kPoolReserve = 2 * SoundManager::sfxPoolSize;
// No clock reaches infinity, so a player marked with it is not returned until AutoReturnToPool
// writes a real time.
constexpr double kBusy = std::numeric_limits<double>::infinity();

}  // namespace

// Lives on the players' object, so players come back whatever happens elsewhere in the scene.
class EffectPlayerReturns : public engine::Component {
 protected:
  void OnTick() override { SoundManager::ReturnFinishedPlayers(); }
};

void SoundManager::Init() {
  RunState& run = Run();
  // Created first because the music source and the effect players are instantiated under it.
  run.sceneObject = engine::SceneObject::Create(kSceneObjectName);
  run.sceneObject->AddComponent<EffectPlayerReturns>();
  std::optional<SoundSettings> loaded =
      engine::Resources::Load<SoundSettings>(SoundSettings::kAssetName);
  if (!loaded)
    engine::Log::Error(std::string("Sound: the data asset '") + SoundSettings::kAssetName +
                       "' is missing or unreadable; there is no music and no named effect");
  // Without the asset, empty settings let the remaining steps run; named effects then end in the
  // "clip not found" warning.
  SetSoundSettings(loaded ? std::move(*loaded) : SoundSettings());
  SetupClipsDictionary();
  StartMusic();
  CreateSFXAudioSourcePool();
  ListenToTheGame();
}

void SoundManager::ListenToTheGame() {
  RunState& run = Run();
  run.gameSounds.clear();
  run.gameSounds.push_back(Game::TapRefused.Add([](Cube*) { PlaySFX(BlockErrorSFX); }));
  run.gameSounds.push_back(Game::CubeSelected.Add(Hearing::CubeSelected::sound,
                                                  [](Cube*) { PlaySFX(CubeSelectedSFX); }));
  run.gameSounds.push_back(Game::CubeDeselected.Add([](Cube*) { PlaySFX(CubeDeselectedSFX); }));
  run.gameSounds.push_back(Game::PairMatched.Add(Hearing::PairMatched::sound,
                                                 [](Cube*, Cube*) { PlaySFX(CubesMatchSFX); }));
  // Shares its clip with the refused tap and differs only in volume, 0.75 against 1.
  run.gameSounds.push_back(Game::WrongPair.Add(
      Hearing::WrongPair::sound, [](Cube*, Cube*) { PlaySFX(BlockErrorSFX, kWrongPairVolume); }));
}

void SoundManager::SetSoundSettings(SoundSettings settings) {
  Run().soundSettings = std::move(settings);
}

SoundManager::Clip SoundManager::DefaultUIButtonClip() {
  RunState& run = Run();
  if (run.soundSettings.defaultUIButtonClip.empty()) return nullptr;
  return engine::AudioClipLibrary::Find(run.soundSettings.defaultUIButtonClip);
}

// An authoring slip here (a clip not loaded, a name twice) costs that one effect, not the
// music and the other effects.
void SoundManager::SetupClipsDictionary() {
  RunState& run = Run();
  for (const std::string& name : run.soundSettings.clips) {
    Clip clip = engine::AudioClipLibrary::Find(name);
    if (!clip) {
      engine::Log::Warning("Sound: the effect clip '" + name + "' is not loaded");
      continue;
    }
    // emplace leaves an existing entry alone and reports false, which is how the first of two
    // equal names survives.
    if (!run.clips.emplace(name, std::move(clip)).second)
      engine::Log::Error("Sound: the effect clip '" + name +
                         "' is listed twice in the sound settings; the first one is kept");
  }
}

void SoundManager::StartMusic() {
  RunState& run = Run();
  engine::AudioSource* music =
      run.soundSettings.musicSourceTemplate.Instantiate("Music Audio Source", sceneObject());
  run.musicAudioSource = music;
  music->PlayDelayed(kMusicStartDelay);
}

void SoundManager::CreateSFXAudioSourcePool() {
  RunState& run = Run();
  // Both lists are emptied and reserved alike, since entry i of one describes entry i of the
  // other.
  run.sfxAudioSourcePool.clear();
  run.sfxAudioSourcePool.reserve(kPoolReserve);
  run.sfxFreeAt.clear();
  run.sfxFreeAt.reserve(kPoolReserve);
  for (int i = 0; i < sfxPoolSize; ++i) AddSFXAudioSource();
}

engine::AudioSource* SoundManager::AddSFXAudioSource() {
  RunState& run = Run();
  engine::AudioSource* player =
      run.soundSettings.sfxSourceTemplate.Instantiate("SFX Audio Source", sceneObject());
  run.sfxAudioSourcePool.emplace_back(player);
  // A free time of 0 and an inactive object together make the new player available at once.
  run.sfxFreeAt.push_back(0);
  player->sceneObject().SetActive(false);
  return player;
}

engine::AudioSource* SoundManager::GetSFXAudioSource() {
  RunState& run = Run();
  std::size_t index = 0;
  engine::AudioSource* free = nullptr;
  for (; index < run.sfxAudioSourcePool.size(); ++index) {
    engine::AudioSource* candidate = run.sfxAudioSourcePool[index].Get();
    // An entry whose player is gone is passed over but not erased, as erasing it would shift the
    // indexes of the free times.
    if (candidate && !candidate->sceneObject().activeSelf()) {
      free = candidate;
      break;
    }
  }
  if (!free) free = AddSFXAudioSource();
  // If the search found nobody, index equals the old pool size, which is just where
  // AddSFXAudioSource appended the new player. With 20 busy players, index is 20 and the 21st
  // entry is marked.
  run.sfxFreeAt[index] = kBusy;
  free->sceneObject().SetActive(true);
  return free;
}

void SoundManager::PlaySFX(std::string_view name, float volume) {
  RunState& run = Run();
  const auto found = run.clips.find(name);
  // The map's transparent comparison lets the string_view be looked up without building a string.
  if (found == run.clips.end()) {
    engine::Log::Warning("DBug: " + std::string(name) + " clip not found");
    return;
  }
  PlaySFX(found->second, volume);
}

void SoundManager::PlaySFX(const Clip& clip, float volume) {
  if (!clip) {
    engine::Log::Warning("DBug: no clip given to play");
    return;
  }
  // The order matters: taking the player marks it busy and active, and only then is its end time
  // noted, replacing the busy mark.
  engine::AudioSource* player = GetSFXAudioSource();
  player->PlayOneShot(clip, volume);
  AutoReturnToPool(player, clip->length());
}

void SoundManager::AutoReturnToPool(const engine::AudioSource* audioSource, float time) {
  RunState& run = Run();
  for (std::size_t i = 0; i < run.sfxAudioSourcePool.size(); ++i) {
    if (run.sfxAudioSourcePool[i].Get() != audioSource) continue;
    // Starts no timer, it only notes a moment: a 1.5 second clip begun at 10.0 is due at 11.5.
    // Unscaled time keeps a slowed or paused game from holding players back. A source outside the
    // pool changes nothing.
    run.sfxFreeAt[i] = static_cast<double>(engine::Time::unscaledTime()) + time;
    return;
  }
}

void SoundManager::ReturnFinishedPlayers() {
  RunState& run = Run();
  // The small allowance counts a player as due when rounding leaves the clock a hair short of its
  // time.
  const double now = static_cast<double>(engine::Time::unscaledTime()) + engine::Time::kDueEpsilon;
  for (std::size_t i = 0; i < run.sfxAudioSourcePool.size(); ++i) {
    engine::AudioSource* player = run.sfxAudioSourcePool[i].Get();
    // Free players also have a time in the past, so the active check limits the switching off to
    // those that have just finished.
    if (player && run.sfxFreeAt[i] <= now && player->sceneObject().activeSelf())
      player->sceneObject().SetActive(false);
  }
}

}  // namespace Velmor::Sound
