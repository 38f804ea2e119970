#pragma once
// The game's music and sound effects. Set up once at start-up from the data asset
// "Sound Settings": it starts the music and fills a pool of effect players up front, so that
// short effects overlap without a player being made during play. Volume and muting are the
// mixer's business (the settings controls), not this class's.
//
// A busy player is given back when its clip has played: the time is noted with the player and a
// small component on the players' own object frees it on the first frame after. Nothing is
// started per effect (an effect costs no allocation), and the return does not depend on any
// other object of the scene.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "game/common/sound_effect_names.h"
#include "game/settings/sound_settings.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace Velmor::Sound {

class SoundManager {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  static constexpr const char* BlockErrorSFX = SoundEffectNames::BlockErrorSFX;
  static constexpr const char* CubeSelectedSFX = SoundEffectNames::CubeSelectedSFX;
  static constexpr const char* CubeDeselectedSFX = SoundEffectNames::CubeDeselectedSFX;
  static constexpr const char* CubesMatchSFX = SoundEffectNames::CubesMatchSFX;
  static constexpr const char* HiScoreSFX = SoundEffectNames::HiScoreSFX;
  static constexpr const char* GameLostSFX = SoundEffectNames::GameLostSFX;
  static constexpr const char* CollectionBonusSFX = SoundEffectNames::CollectionBonusSFX;
  static constexpr const char* GameWonSFX = SoundEffectNames::GameWonSFX;
  static constexpr const char* MatchItFailedSFX = SoundEffectNames::MatchItFailedSFX;
  static constexpr const char* ComboAchievedSFX = SoundEffectNames::ComboAchievedSFX;
  static constexpr const char* TreasureChestSFX = SoundEffectNames::TreasureChestSFX;
  static constexpr const char* ShowRewardSFX = SoundEffectNames::ShowRewardSFX;
  static constexpr const char* HighlightSlotSFX = SoundEffectNames::HighlightSlotSFX;
  static constexpr int sfxPoolSize = 20;
  // A wrong pair sounds the error softer than a refused tap.
  static constexpr float kWrongPairVolume = 0.75f;

  static constexpr const char* kSceneObjectName = "Audio Sources";
  // The music waits this long after start-up, so it does not start in the busy first frames.
  static constexpr float kMusicStartDelay = 0.25f;

  // Start-up initialiser, once, after the scene has loaded. From then on the game's
  // announcements sound: a chosen cube, one let go, a pair, a wrong pair, a refused tap.
  static void Init();

  // Plays the effect registered under `name`; an unknown name is logged and nothing plays.
  static void PlaySFX(std::string_view name, float volume = 1);
  static void PlaySFX(const Clip& clip, float volume = 1);

  static const SoundSettings& soundSettings() { return Run().soundSettings; }
  static void SetSoundSettings(SoundSettings settings);
  // nullptr when the settings name no such clip, or it is not loaded.
  static Clip DefaultUIButtonClip();

  // The object holding every player; gone before Init.
  static engine::SceneObject* sceneObject() { return Run().sceneObject.Get(); }
  static engine::AudioSource* musicAudioSource() { return Run().musicAudioSource.Get(); }
  // An inactive player is free.
  static const std::vector<engine::Ref<engine::AudioSource>>& sfxAudioSourcePool() {
    return Run().sfxAudioSourcePool;
  }
  static const std::map<std::string, Clip, std::less<>>& clips() { return Run().clips; }

  // The steps of Init, in its order after the settings are loaded.
  static void SetupClipsDictionary();
  static void StartMusic();
  static void CreateSFXAudioSourcePool();
  static engine::AudioSource* AddSFXAudioSource();
  // The first free player, or a new one when every player is busy: the pool grows by one and
  // never shrinks.
  static engine::AudioSource* GetSFXAudioSource();
  // Frees `audioSource`, a player of the pool, once `time` seconds have passed.
  static void AutoReturnToPool(const engine::AudioSource* audioSource, float time);

 private:
  friend class EffectPlayerReturns;

  static void ListenToTheGame();

  // Frees every player whose time has come.
  static void ReturnFinishedPlayers();

  // What the class keeps for one run; it goes with the runtime.
  struct RunState {
    engine::Ref<engine::SceneObject> sceneObject;
    SoundSettings soundSettings;
    engine::Ref<engine::AudioSource> musicAudioSource;
    std::vector<engine::Ref<engine::AudioSource>> sfxAudioSourcePool;
    // When each player of the pool is free again (unscaled seconds); a taken player that no
    // return was asked for stays busy.
    std::vector<double> sfxFreeAt;
    std::map<std::string, Clip, std::less<>> clips;
    std::vector<engine::Subscription> gameSounds;
  };
  static RunState& Run();
};

}  // namespace Velmor::Sound
