/*
 * Presents a lost game: the window registers itself for the gameLost state, plays the losing sound
 * as it shows, and Close moves on to the game-over choices.
 */
#include "game/screens/game_lost_window.h"

#include "engine/core/runtime_reset.h"
#include "game/screens/ui_manager.h"
#include "game/settings/sound_manager.h"

GameLostWindow* GameLostWindow::Instance = nullptr;

namespace {
// Static initialisation registers this reset, so a new runtime does not inherit a pointer to an
// old window.
const bool kRegistered = engine::RuntimeReset::Register([] { GameLostWindow::Instance = nullptr; });
}  // namespace

void GameLostWindow::OnCreate() {
  GameUIWindow::OnCreate();
  Instance = this;
  UIManager::SetStateScreen(UIManager::State::gameLost, this);
}

void GameLostWindow::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameLostWindow::DoShowActions(std::function<void()> callback) {
  if (callback) callback();
  Velmor::Sound::SoundManager::PlaySFX(Velmor::Sound::SoundManager::GameLostSFX, 1);
}

void GameLostWindow::Close() {
  UIManager::HideUI(this);
  UIManager::SetState(UIManager::State::gameOverChoices);
}
