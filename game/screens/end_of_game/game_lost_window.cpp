/*
 * Registers itself as the screen of the gameLost state, picks a message by the current game's
 * timer type, and on closing hands over to the gameOverChoices state.
 */
#include "game/screens/end_of_game/game_lost_window.h"
#include "game/common/sound_effect_names.h"

#include "engine/ui/text.h"
#include "game/common/wiring.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/screens/ui_manager.h"

namespace {}  // namespace

void GameLostWindow::OnCreate() {
  GameUIWindow::OnCreate();
  Instance() = this;
  UIManager::SetStateScreen(UIManager::State::gameLost, this);
}

void GameLostWindow::OnDestroy() {
  // Clears the slot only while it still points here, so destroying an old window does not drop a
  // newer one's registration.
  if (Instance() == this) Instance() = nullptr;
}

void GameLostWindow::DoShowActions(std::function<void()> callback) {
  if (callback) callback();
  const Game* game = Game::current();
  // Without a label, a game or a game type the text stays as it was, and the sound is still
  // played.
  if (engine::Text* label = messageText.Get(); label && game && game->gameType())
    label->SetText(game->gameType()->timerType() == GameType::TimerType::Variable
                       ? kLongerLimitText
                       : kFixedLimitText);
  Wiring::PlaySound(SoundEffectNames::GameLostSFX, 1);
}

void GameLostWindow::Close() {
  UIManager::HideUI(this);
  UIManager::SetState(UIManager::State::gameOverChoices);
}

void GameLostWindow::Back() {
  Close();
}
