#include "game/settings/sound_manager.h"

#include <limits>
#include <optional>
#include <utility>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/time/game_time.h"
#include "game/rules/game.h"
#include "game/rules/hearing.h"

namespace Velmor::Sound {

void SoundManager::ForgetRun() {
  sceneObject_.Reset();
  soundSettings_ = {};
  musicAudioSource_.Reset();
  sfxAudioSourcePool_.clear();
  sfxFreeAt_.clear();
  clips_.clear();
  gameSounds_.clear();
}

namespace {

// Room for a few busy moments beyond the start-up pool before the list itself reallocates.
constexpr std::size_t kPoolReserve = 2 * SoundManager::sfxPoolSize;
constexpr double kBusy = std::numeric_limits<double>::infinity();

}  // namespace

// Lives on the players' object, so players come back whatever happens elsewhere in the scene.
class EffectPlayerReturns : public engine::Component {
 protected:
  void OnTick() override { SoundManager::ReturnFinishedPlayers(); }
};

void SoundManager::Init() {
  sceneObject_ = engine::SceneObject::Create(kSceneObjectName);
  sceneObject_->AddComponent<EffectPlayerReturns>();
  std::optional<SoundSettings> loaded =
      engine::Resources::Load<SoundSettings>(SoundSettings::kAssetName);
  if (!loaded)
    engine::Log::Error(std::string("Sound: the data asset '") + SoundSettings::kAssetName +
                       "' is missing or unreadable; there is no music and no named effect");
  SetSoundSettings(loaded ? std::move(*loaded) : SoundSettings());
  SetupClipsDictionary();
  StartMusic();
  CreateSFXAudioSourcePool();
  ListenToTheGame();
}

void SoundManager::ListenToTheGame() {
  gameSounds_.clear();
  gameSounds_.push_back(Game::TapRefused.Add([](Cube*) { PlaySFX(BlockErrorSFX); }));
  gameSounds_.push_back(Game::CubeSelected.Add(Hearing::CubeSelected::sound,
                                               [](Cube*) { PlaySFX(CubeSelectedSFX); }));
  gameSounds_.push_back(Game::CubeDeselected.Add([](Cube*) { PlaySFX(CubeDeselectedSFX); }));
  gameSounds_.push_back(Game::PairMatched.Add(Hearing::PairMatched::sound,
                                              [](Cube*, Cube*) { PlaySFX(CubesMatchSFX); }));
  gameSounds_.push_back(Game::WrongPair.Add(
      Hearing::WrongPair::sound, [](Cube*, Cube*) { PlaySFX(BlockErrorSFX, kWrongPairVolume); }));
}

void SoundManager::SetSoundSettings(SoundSettings settings) {
  soundSettings_ = std::move(settings);
}

SoundManager::Clip SoundManager::DefaultUIButtonClip() {
  if (soundSettings_.defaultUIButtonClip.empty()) return nullptr;
  return engine::AudioClipLibrary::Find(soundSettings_.defaultUIButtonClip);
}

// An authoring slip here (a clip not loaded, a name twice) costs that one effect, not the
// music and the other effects.
void SoundManager::SetupClipsDictionary() {
  for (const std::string& name : soundSettings_.clips) {
    Clip clip = engine::AudioClipLibrary::Find(name);
    if (!clip) {
      engine::Log::Warning("Sound: the effect clip '" + name + "' is not loaded");
      continue;
    }
    if (!clips_.emplace(name, std::move(clip)).second)
      engine::Log::Error("Sound: the effect clip '" + name +
                         "' is listed twice in the sound settings; the first one is kept");
  }
}

void SoundManager::StartMusic() {
  engine::AudioSource* music =
      soundSettings_.musicSourceTemplate.Instantiate("Music Audio Source", sceneObject());
  musicAudioSource_ = music;
  music->PlayDelayed(kMusicStartDelay);
}

void SoundManager::CreateSFXAudioSourcePool() {
  sfxAudioSourcePool_.clear();
  sfxAudioSourcePool_.reserve(kPoolReserve);
  sfxFreeAt_.clear();
  sfxFreeAt_.reserve(kPoolReserve);
  for (int i = 0; i < sfxPoolSize; ++i) AddSFXAudioSource();
}

engine::AudioSource* SoundManager::AddSFXAudioSource() {
  engine::AudioSource* player =
      soundSettings_.sfxSourceTemplate.Instantiate("SFX Audio Source", sceneObject());
  sfxAudioSourcePool_.emplace_back(player);
  sfxFreeAt_.push_back(0);
  player->sceneObject().SetActive(false);
  return player;
}

engine::AudioSource* SoundManager::GetSFXAudioSource() {
  std::size_t index = 0;
  engine::AudioSource* free = nullptr;
  for (; index < sfxAudioSourcePool_.size(); ++index) {
    engine::AudioSource* candidate = sfxAudioSourcePool_[index].Get();
    if (candidate && !candidate->sceneObject().activeSelf()) {
      free = candidate;
      break;
    }
  }
  if (!free) free = AddSFXAudioSource();
  sfxFreeAt_[index] = kBusy;
  free->sceneObject().SetActive(true);
  return free;
}

void SoundManager::PlaySFX(std::string_view name, float volume) {
  const auto found = clips_.find(name);
  if (found == clips_.end()) {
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
  engine::AudioSource* player = GetSFXAudioSource();
  player->PlayOneShot(clip, volume);
  AutoReturnToPool(player, clip->length());
}

void SoundManager::AutoReturnToPool(const engine::AudioSource* audioSource, float time) {
  for (std::size_t i = 0; i < sfxAudioSourcePool_.size(); ++i) {
    if (sfxAudioSourcePool_[i].Get() != audioSource) continue;
    sfxFreeAt_[i] = static_cast<double>(engine::Time::unscaledTime()) + time;
    return;
  }
}

void SoundManager::ReturnFinishedPlayers() {
  const double now = static_cast<double>(engine::Time::unscaledTime()) + engine::Time::kDueEpsilon;
  for (std::size_t i = 0; i < sfxAudioSourcePool_.size(); ++i) {
    engine::AudioSource* player = sfxAudioSourcePool_[i].Get();
    if (player && sfxFreeAt_[i] <= now && player->sceneObject().activeSelf())
      player->sceneObject().SetActive(false);
  }
}

}  // namespace Velmor::Sound
