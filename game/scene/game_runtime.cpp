/*
 * Returns the game's static state to its starting values so that one World can follow another in
 * the same process. Registration happens during static initialisation, and from then on the
 * engine's reset calls the one function here. Most steps null a static instance pointer, empty a
 * container or install an empty value. The family lock finder is the exception: it is pointed at
 * the collection's lookup instead of being cleared, so locks can be found straight after a reset.
 */
#include "game/scene/game_runtime.h"

#include "engine/core/runtime_reset.h"
#include "game/block/family_lock.h"
#include "game/collection/collection_bonus_image.h"
#include "game/collection/compendium_keeper.h"
#include "game/collection/unlock_requirement.h"
#include "game/common/game_services.h"
#include "game/common/sound_effects.h"
#include "game/common/task_host.h"
#include "game/rules/game_type_displays.h"
#include "game/rules/play_screen.h"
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

// The initialiser is run for its side effect: it hands Reset to the engine, and the constant keeps
// the returned result.
const bool GameRuntime::kRegistered = engine::RuntimeReset::Register(&GameRuntime::Reset);

void GameRuntime::Reset() {
  // Screens.
  UIManager::ForgetRun();
  ScreenKeys::ForgetRun();
  PlayScreen::Install({});
  SelectedCube::Instance = nullptr;
  ExitGameWindow::Instance = nullptr;
  MessageDialogWindow::Instance = nullptr;
  ZoomSlider::Instance = nullptr;
  // A static of its own, which nulling the instance leaves untouched: a run that ended in mid-zoom
  // would otherwise start the next one with the flag still true.
  ZoomSlider::zooming = false;
  CubeParticlesManager::Instance = nullptr;
  // The pool is static too, so its entries would outlive the manager and carry over into the next
  // run.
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
  // Emptied so that no display registered in the last run still counts as present in the next.
  GameSpecificUIParts::registeredUIs.clear();
  GameTypeDisplays::Install(nullptr);
  TreasureChestMessages::instance = nullptr;
  // Rules.
  GameServices::Install(nullptr);
  // Collection and economy.
  CompendiumKeeper::Instance = nullptr;
  CollectionBonusImage::instance = nullptr;
  InsufficientFundsWindow::Instance = nullptr;
  DailyBonusUIWindow::Instance = nullptr;
  // Block. A new runtime's families find their locks through the collection's requirements.
  FamilyLock::SetFinder(&IUnlockRequirement::FindLock);
  // Persistence and common.
  SoundEffects::Install({});
  // Comes last, after the screens, rules and collection above have been reset.
  TaskHost::Instance = nullptr;
}
