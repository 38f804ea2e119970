#include "game/scene/game_runtime.h"

#include "engine/core/runtime_reset.h"
#include "game/block/cubes_collection.h"
#include "game/block/family_lock.h"
#include "game/collection/compendium.h"
#include "game/collection/unlock_requirement.h"
#include "game/common/game_services.h"
#include "game/common/sound_effects.h"
#include "game/economy/daily_bonus_manager.h"
#include "game/persistence/aes.h"
#include "game/persistence/remote_config_manager.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/rules/game_type_displays.h"
#include "game/rules/play_screen.h"
#include "game/settings/game_audio_mixer.h"
#include "game/settings/settings_manager.h"
#include "game/settings/sound_manager.h"

const bool GameRuntime::kRegistered = engine::RuntimeReset::Register(&GameRuntime::Reset);

void GameRuntime::Reset() {
  // Screens.
  PlayScreen::Install({});
  GameTypeDisplays::Install(nullptr);
  // Settings.
  SettingsManager::Forget();
  Velmor::Sound::SoundManager::ForgetRun();
  GameAudioMixer::ForgetRun();
  // Rules.
  Game::ForgetRun();
  GameServices::Install(nullptr);
  Game::LastGameWon = false;
  GameType::ForgetRun();
  // Collection and economy.
  Compendium::ForgetRun();
  IUnlockRequirement::ForgetRun();
  DailyBonusManager::ForgetRun();
  // Block. A new runtime's families find their locks through the collection's requirements.
  CubesCollection::ForgetRun();
  FamilyLock::SetFinder(&IUnlockRequirement::FindLock);
  // Persistence and common.
  SoundEffects::Install({});
  RemoteConfigManager::ForgetRun();
  Cryptography::AES::ForgetClassValues();
}
