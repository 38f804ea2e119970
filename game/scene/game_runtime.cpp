#include "game/scene/game_runtime.h"

#include "engine/core/runtime_reset.h"
#include "game/block/cubes_collection.h"
#include "game/collection/compendium.h"
#include "game/collection/unlock_requirement.h"
#include "game/economy/daily_bonus_manager.h"
#include "game/persistence/aes.h"
#include "game/persistence/remote_config_manager.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/settings/game_audio_mixer.h"
#include "game/settings/settings_manager.h"
#include "game/settings/sound_manager.h"

const bool GameRuntime::kRegistered = engine::RuntimeReset::Register(&GameRuntime::Reset);

void GameRuntime::Reset() {
  // Settings.
  SettingsManager::Forget();
  Velmor::Sound::SoundManager::ForgetRun();
  GameAudioMixer::ForgetRun();
  // Rules.
  Game::ForgetRun();
  Game::LastGameWon = false;
  GameType::ForgetRun();
  // Collection and economy.
  Compendium::ForgetRun();
  IUnlockRequirement::ForgetRun();
  DailyBonusManager::ForgetRun();
  // Block.
  CubesCollection::ForgetRun();
  // Persistence and common.
  RemoteConfigManager::ForgetRun();
  Cryptography::AES::ForgetClassValues();
}
