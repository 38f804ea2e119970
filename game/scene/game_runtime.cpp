#include "game/scene/game_runtime.h"

#include "engine/core/runtime_reset.h"
#include "game/block/cubes_collection.h"
#include "game/block/family_lock.h"
#include "game/collection/compendium.h"
#include "game/collection/unlock_requirement.h"
#include "game/common/game_services.h"
#include "game/common/task_host.h"
#include "game/economy/daily_bonus_manager.h"
#include "game/persistence/aes.h"
#include "game/persistence/remote_config_manager.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/rules/play_screen.h"
#include "game/screens/cube_particles_manager.h"
#include "game/screens/exit_game_window.h"
#include "game/screens/insufficient_funds_window.h"
#include "game/screens/message_dialog_window.h"
#include "game/screens/selected_cube.h"
#include "game/screens/ui_manager.h"
#include "game/screens/zoom_slider.h"
#include "game/settings/game_audio_mixer.h"
#include "game/settings/sound_manager.h"

const bool GameRuntime::kRegistered = engine::RuntimeReset::Register(&GameRuntime::Reset);

void GameRuntime::Reset() {
  // Screens.
  UIManager::ForgetRun();
  PlayScreen::Install({});
  SelectedCube::Instance = nullptr;
  ExitGameWindow::Instance = nullptr;
  MessageDialogWindow::Instance = nullptr;
  ZoomSlider::Instance = nullptr;
  ZoomSlider::zooming = false;
  CubeParticlesManager::Instance = nullptr;
  CubeParticlesManager::pool.clear();
  // Settings.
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
  InsufficientFundsWindow::Instance = nullptr;
  DailyBonusManager::ForgetRun();
  // Block. A new runtime's families find their locks through the collection's requirements.
  CubesCollection::ForgetRun();
  FamilyLock::SetFinder(&IUnlockRequirement::FindLock);
  // Persistence and common.
  RemoteConfigManager::ForgetRun();
  Cryptography::AES::ForgetClassValues();
  TaskHost::Instance = nullptr;
}
