/*
 * Shows the time of a won timed game and posts it, then picks the screen that follows.
 * DoShowActions takes the current game and keeps it in the field that Elapsed and Close read
 * later. The answer to the post enables the continue control, which Back checks before it closes.
 */
#include "game/screens/end_of_game/timed_game_won_window.h"
#include "game/common/sound_effect_names.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/common/wiring.h"
#include "game/rules/timed_game.h"
#include "game/screens/time_display.h"
#include "game/screens/ui_manager.h"

namespace {

constexpr std::size_t kScoreBuilderCapacity = 100;

}  // namespace

void TimedGameWonWindow::OnCreate() {
  GameUIWindow::OnCreate();
  Instance() = this;
  UIManager::SetStateScreen(UIManager::State::timedGameWon, this);
  scoreBuilder.reserve(kScoreBuilderCapacity);
}

void TimedGameWonWindow::OnDestroy() {
  if (Instance() == this) Instance() = nullptr;
}

std::int64_t TimedGameWonWindow::Elapsed() const {
  if (!game) return 0;
  // Game times are in seconds, and the cast drops any part of a millisecond: a difference of 61.5
  // gives 61500.
  return static_cast<std::int64_t>((game->gameTime() - game->startTime()) * 1000.0f);
}

void TimedGameWonWindow::DoShowActions(std::function<void()> callback) {
  game = dynamic_cast<TimedGame*>(Game::current());
  // Runs before the early return below, so the window appears even when the current game is not a
  // timed one.
  if (callback) callback();
  Wiring::PlaySound(SoundEffectNames::GameWonSFX, 1);
  TimedGame* won = game.Get();
  if (!won) return;
  TimeDisplay::SetScoreBuilderContents(scoreBuilder, Elapsed(), won);
  if (engine::Text* label = timeText.Get()) label->SetText(scoreBuilder);
  // The answer may come after the window is destroyed, so the callback holds a Ref and checks it.
  const engine::Ref<TimedGameWonWindow> self(this);
  won->PostTime(Elapsed(), [self](bool) {
    TimedGameWonWindow* window = self.Get();
    if (engine::Button* button = window ? window->continueButton.Get() : nullptr)
      button->SetInteractable(true);
  });
}

void TimedGameWonWindow::Close() {
  UIManager::HideUI(this);
  if (!game || !game->scoreResult().isLegal) {
    UIManager::SetState(UIManager::State::gameOverChoices);
    return;
  }
  if (!game->scoreResult().isBestTime()) {
    UIManager::SetState(UIManager::State::treasureChest);
    return;
  }
  // The game stored the new best time when it decided the win.
  UIManager::SetState(UIManager::State::hiScore);
}

void TimedGameWonWindow::Back() {
  // With no button bound, Back closes at once.
  const engine::Button* button = continueButton.Get();
  if (!button || button->IsInteractable()) Close();
}
