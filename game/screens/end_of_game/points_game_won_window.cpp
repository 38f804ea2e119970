/*
 * Counts the collection bonus into the score in front of the player, then posts the total and
 * opens the continue control. DoShowActions locks the control and starts DisplayCollectionBonus;
 * each step updates the game's score, whose event writes the score label, while the bonus label is
 * written directly. The game's scoreResult decides both when the displayed record moves and where
 * Close leads.
 */
#include "game/screens/end_of_game/points_game_won_window.h"
#include "game/common/sound_effect_names.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/common/task_host.h"
#include "game/common/wiring.h"
#include "game/rules/cube_builder.h"
#include "game/rules/points_game.h"
#include "game/screens/time_display.h"
#include "game/screens/ui_manager.h"

namespace {

constexpr std::size_t kScoreBuilderCapacity = 100;

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
  if (engine::Button* control = button.Get()) control->SetInteractable(interactable);
}

}  // namespace

void PointsGameWonWindow::OnCreate() {
  GameUIWindow::OnCreate();
  Instance() = this;
  UIManager::SetStateScreen(UIManager::State::pointsGameWon, this);
  scoreBuilder.reserve(kScoreBuilderCapacity);
}

void PointsGameWonWindow::OnDestroy() {
  if (Instance() == this) Instance() = nullptr;
}

void PointsGameWonWindow::OnDisable() {
  // The subscription is made anew on showing, so a disabled window does not go on writing scores.
  scoreUpdated_.Reset();
}

void PointsGameWonWindow::WriteNumber(engine::Text* label, std::int64_t value) {
  if (!label) return;
  TimeDisplay::SetNumber(scoreBuilder, value);
  label->SetText(scoreBuilder);
}

void PointsGameWonWindow::DoShowActions(std::function<void()> callback) {
  if (callback) callback();
  Wiring::PlaySound(SoundEffectNames::GameWonSFX, 1);
  scoreUpdated_ = PointsGame::OnScoreUpdated.Add(
      [this](std::int64_t score) { WriteNumber(scoreText.Get(), score); });
  game = dynamic_cast<PointsGame*>(Game::current());
  if (!game) return;
  if (engine::Text* title = titleText.Get())
    title->SetText(dynamic_cast<CubeBuilder*>(game.Get()) ? kBuiltTitle : kClearedTitle);
  WriteNumber(scoreText.Get(), game->score());
  SetInteractable(continueButton, false);
  // The post may answer after this window is gone, so the callback holds a Ref and checks it
  // before touching the control.
  const engine::Ref<PointsGameWonWindow> self(this);
  PointsGame* shown = game;
  StartTask(DisplayCollectionBonus([self, shown] {
    shown->PostScore(shown->totalScore(), [self](bool) {
      if (PointsGameWonWindow* window = self.Get()) SetInteractable(window->continueButton, true);
    });
  }));
}

// The step is a share of the bonus with a floor: 300 / 120 is 2, raised to 5, which takes 60
// steps, while 1200 / 120 is 10 and takes 120.
engine::Task PointsGameWonWindow::DisplayCollectionBonus(std::function<void()> onCounted) {
  if (engine::Text* label = collectionBonusText.Get()) label->SetText("0");
  PointsGame& g = *game;
  // A step's fraction of a point never counted: the score is a whole number before and after.
  const std::int64_t step = std::max(g.collectionBonus() / kCountSteps, kMinimumStep);
  const engine::WaitForSeconds& wait = TaskHost::GetWait(kStepWait);
  while (true) {
    // Tested before each step, so a bonus of 0 stores the record and reports the end without any
    // wait.
    if (g.score() >= g.totalScore()) {
      g.UpdateHiScore(g.totalScore(), true);
      onCounted();
      co_return;
    }
    // The last step is cut to the total: 1000 points with a bonus of 7 go to 1005, then 1007.
    const std::int64_t newScore = std::min(g.score() + step, g.totalScore());
    g.UpdateScore(newScore, Game::ScoreUpdateType::onlyIfBetter);
    // Strictly above: with an old record of 1100, a score of 1100 leaves the shown record alone
    // and 1105 moves it.
    if (g.score() > g.scoreResult().previousHighScore) g.UpdateHiScore(g.score(), false);
    // The part of the bonus counted so far: for 1000 points and a bonus of 300, the first step
    // gives 1005 + 300 - 1300 = 5.
    WriteNumber(collectionBonusText.Get(), newScore + g.collectionBonus() - g.totalScore());
    co_await wait;
  }
}

void PointsGameWonWindow::Close() {
  UIManager::HideUI(this);
  const Game::SetScoreResult result = game ? game->scoreResult() : Game::SetScoreResult{};
  // Legality is tested before the record, so a total that does not count skips both the record
  // window and the chest.
  if (!result.isLegal)
    UIManager::SetState(UIManager::State::gameOverChoices);
  else if (result.isHighScore())
    UIManager::SetState(UIManager::State::hiScore);
  else
    UIManager::SetState(UIManager::State::treasureChest);
}

void PointsGameWonWindow::Back() {
  const engine::Button* button = continueButton.Get();
  // Back does nothing while the count or the post keeps the control locked; with no button there
  // is no lock to wait for.
  if (!button || button->IsInteractable()) Close();
}
