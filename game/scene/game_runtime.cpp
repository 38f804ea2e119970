#include "game/scene/game_runtime.h"

#include "engine/core/runtime_reset.h"
#include "game/block/cubes_collection.h"
#include "game/collection/collection_bonus_image.h"
#include "game/collection/compendium.h"
#include "game/collection/compendium_keeper.h"
#include "game/collection/unlock_requirement.h"
#include "game/common/task_host.h"
#include "game/economy/daily_bonus_manager.h"
#include "game/persistence/aes.h"
#include "game/persistence/remote_config_manager.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/screens/background.h"
#include "game/screens/choose_game_window.h"
#include "game/screens/combo_text_manager.h"
#include "game/screens/cube_particles_manager.h"
#include "game/screens/daily_bonus_ui_window.h"
#include "game/screens/exit_game_window.h"
#include "game/screens/game_lost_window.h"
#include "game/screens/game_menu_ui.h"
#include "game/screens/game_options_window.h"
#include "game/screens/game_over_choices_window.h"
#include "game/screens/game_paused_ui_window.h"
#include "game/screens/game_type_ui_parts.h"
#include "game/screens/hi_score_game_window.h"
#include "game/screens/instructions_window.h"
#include "game/screens/insufficient_funds_window.h"
#include "game/screens/main_menu_ui.h"
#include "game/screens/message_dialog_window.h"
#include "game/screens/points_game_won_window.h"
#include "game/screens/screen_keys.h"
#include "game/screens/selected_cube.h"
#include "game/screens/settings_ui.h"
#include "game/screens/timed_game_won_window.h"
#include "game/screens/treasure_chest_game_window.h"
#include "game/screens/treasure_chest_messages.h"
#include "game/screens/ui_manager.h"
#include "game/screens/zoom_slider.h"
#include "game/settings/game_audio_mixer.h"
#include "game/settings/settings_manager.h"
#include "game/settings/sound_manager.h"

const bool GameRuntime::kRegistered = engine::RuntimeReset::Register(&GameRuntime::Reset);

void GameRuntime::Reset() {
  // Screens.
  UIManager::ForgetRun();
  ScreenKeys::ForgetRun();
  SelectedCube::Instance = nullptr;
  ExitGameWindow::Instance = nullptr;
  MessageDialogWindow::Instance = nullptr;
  ZoomSlider::Instance = nullptr;
  ZoomSlider::zooming = false;
  CubeParticlesManager::Instance = nullptr;
  CubeParticlesManager::pool.clear();
  TimedGameWonWindow::Instance = nullptr;
  GameMenuUI::Instance = nullptr;
  GamePausedUIWindow::Instance = nullptr;
  GameOptionsWindow::Instance = nullptr;
  GameLostWindow::Instance = nullptr;
  InstructionsWindow::Instance = nullptr;
  ChooseGameWindow::Instance = nullptr;
  PointsGameWonWindow::Instance = nullptr;
  MainMenuUI::Instance = nullptr;
  SettingsUI::Instance = nullptr;
  Background::Instance = nullptr;
  GameOverChoicesWindow::Instance = nullptr;
  HiScoreGameWindow::Instance = nullptr;
  TreasureChestGameWindow::Instance = nullptr;
  ComboTextManager::Instance = nullptr;
  GameSpecificUIParts::registeredUIs.clear();
  TreasureChestMessages::instance = nullptr;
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
  CompendiumKeeper::Instance = nullptr;
  CollectionBonusImage::instance = nullptr;
  IUnlockRequirement::ForgetRun();
  InsufficientFundsWindow::Instance = nullptr;
  DailyBonusUIWindow::Instance = nullptr;
  DailyBonusManager::ForgetRun();
  // Block.
  CubesCollection::ForgetRun();
  // Persistence and common.
  RemoteConfigManager::ForgetRun();
  Cryptography::AES::ForgetClassValues();
  TaskHost::Instance = nullptr;
}
