/*
 * Shows the current game's record and moves on to the treasureChest state by one of two routes: a
 * timer started on showing, or a click. closeCR ties them together, since the route that runs
 * first must keep the other from closing again. Back takes the click route.
 */
#include "game/screens/end_of_game/hi_score_game_window.h"
#include "game/common/sound_effect_names.h"

#include "engine/ui/text.h"
#include "game/common/task_host.h"
#include "game/common/wiring.h"
#include "game/rules/points_game.h"
#include "game/rules/timed_game.h"
#include "game/screens/time_display.h"
#include "game/screens/ui_manager.h"

namespace {

constexpr std::size_t kBuilderCapacity = 32;

}  // namespace

void HiScoreGameWindow::OnCreate() {
  GameUIWindow::OnCreate();
  Instance() = this;
  UIManager::SetStateScreen(UIManager::State::hiScore, this);
  builder_.reserve(kBuilderCapacity);
}

void HiScoreGameWindow::OnDestroy() {
  if (Instance() == this) Instance() = nullptr;
}

void HiScoreGameWindow::DoShowActions(std::function<void()> callback) {
  if (callback) callback();
  ShowRecord();
  Wiring::PlaySound(SoundEffectNames::HiScoreSFX, 1);
  if (UIManager* manager = UIManager::Instance()) closeCR = manager->StartTask(CloseAfterDelay());
}

void HiScoreGameWindow::ShowRecord() {
  const Game* game = Game::current();
  engine::Text* title = titleText.Get();
  engine::Text* record = recordText.Get();
  if (const auto* timed = dynamic_cast<const TimedGame*>(game)) {
    TimeDisplay::SetScoreBuilderContents(builder_, timed->bestTime(), timed);
    if (title) title->SetText(kBestTimeTitle);
  } else if (const auto* points = dynamic_cast<const PointsGame*>(game)) {
    TimeDisplay::SetNumber(builder_, points->hiScore());
    if (title) title->SetText(kHighScoreTitle);
  } else {
    // No game, or one of neither kind: the texts stay as they are.
    return;
  }
  if (record) record->SetText(builder_);
}

engine::Task HiScoreGameWindow::CloseAfterDelay() {
  co_await TaskHost::GetWait(kAutoCloseDelay);
  // The wait is over, so the handle is dropped before closing and a later click has no old task to
  // stop.
  closeCR = {};
  Close();
}

void HiScoreGameWindow::OnPointerClick(const engine::PointerEventData&) {
  // Stopped first, so that the close runs once.
  closeCR.Stop();
  closeCR = {};
  Close();
}

void HiScoreGameWindow::Close() {
  UIManager::HideUI(this);
  UIManager::SetState(UIManager::State::treasureChest);
}

void HiScoreGameWindow::Back() {
  // Goes through the click handler because Close alone would leave the timer running, to close a
  // second time.
  OnPointerClick(engine::PointerEventData{});
}
