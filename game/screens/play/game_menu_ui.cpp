/*
 * Keeps the in-game labels in step with the rules by turning their events into text. Creation
 * claims the gameInProgress state for this screen and subscribes to five events. A new game picks,
 * by its timer type, which group of display parts is active; the other handlers format a number or
 * a time and hand it to their labels. The handlers that write text share the one string
 * scoreBuilder, so each fills it again before it sets a label.
 */
#include "game/screens/play/game_menu_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/rules/game_type.h"
#include "game/rules/points_game.h"
#include "game/rules/timed_game.h"
#include "game/screens/time_display.h"
#include "game/screens/ui_manager.h"

namespace {

constexpr std::size_t kScoreBuilderCapacity = 100;
constexpr std::int64_t kRemainingTimeLead = 1000;

void SetActive(const engine::Ref<engine::SceneObject>& part, bool active) {
  if (engine::SceneObject* object = part.Get()) object->SetActive(active);
}

}  // namespace

void GameMenuUI::OnCreate() {
  GameUI::OnCreate();
  Instance() = this;
  UIManager::SetStateScreen(UIManager::State::gameInProgress, this);
  scoreBuilder.reserve(kScoreBuilderCapacity);
  gameCreated_ = Game::GameCreated.Add([this](Game* game) { OnGameCreated(game); });
  scoreUpdated_ = PointsGame::OnScoreUpdated.Add([this](std::int64_t s) { OnScoreUpdated(s); });
  hiScoreUpdated_ =
      PointsGame::OnHiScoreUpdated.Add([this](std::int64_t s) { OnHiScoreUpdated(s); });
  bestTimeUpdated_ =
      TimedGame::OnBestTimeUpdated.Add([this](TimedGame* g) { OnBestTimeUpdated(g); });
  timeUpdated_ = TimedGame::OnTimeUpdated.Add([this](TimedGame* g) { OnTimeUpdated(g); });
}

void GameMenuUI::OnDestroy() {
  // The slot is cleared only while it still names this object, so a later screen that took it over
  // keeps its place.
  if (Instance() == this) Instance() = nullptr;
}

void GameMenuUI::OnGameCreated(Game* game) {
  if (!game || !game->gameType()) return;
  const GameType::TimerType timer = game->gameType()->timerType();
  // The three tests exclude one another, so at most one group is active, and the parts of the
  // previous game are switched off in the same pass.
  SetActive(pointsGameUIParts, timer == GameType::TimerType::None);
  SetActive(timedGameUIParts, timer == GameType::TimerType::Variable);
  SetActive(speedGameUIParts, timer == GameType::TimerType::Fixed);
}

void GameMenuUI::WriteNumber(engine::Text* label, std::int64_t value) {
  if (!label) return;
  TimeDisplay::SetNumber(scoreBuilder, value);
  label->SetText(scoreBuilder);
}

void GameMenuUI::OnScoreUpdated(std::int64_t score) {
  WriteNumber(scoreText.Get(), score);
}

void GameMenuUI::OnHiScoreUpdated(std::int64_t hiScore) {
  WriteNumber(hiScoreText.Get(), hiScore);
}

void GameMenuUI::OnBestTimeUpdated(TimedGame* game) {
  if (!game) return;
  // A best time the game does not accept as a score is shown as dashes, in the same minutes and
  // milliseconds layout as a real time.
  if (game->IsScoreLegal(game->bestTime()))
    TimeDisplay::SetScoreBuilderContents(scoreBuilder, game->bestTime(), game);
  else
    TimeDisplay::SetPlaceholder(scoreBuilder, game->showMinutes(), game->showMilliseconds());
  for (const auto& label : bestTimeTexts)
    if (engine::Text* text = label.Get()) text->SetText(scoreBuilder);
}

void GameMenuUI::OnTimeUpdated(TimedGame* game) {
  if (!game) return;
  // Compared in single precision, as the clock itself counts. A play just made or restarted
  // has not sampled its clock yet; it shows as not begun rather than as a time before its start.
  const float elapsed = static_cast<float>(game->elapsedTime());
  const float limit = static_cast<float>(game->timeLimit());
  // The shown time stays between 0 and the limit. With a limit of 60000, an elapsed time of -20
  // shows 0 and one of 60010 shows 60000, so the time left below runs from 61000 down to 1000.
  const std::int64_t shown =
      elapsed < 0 ? 0 : (elapsed < limit ? game->elapsedTime() : game->timeLimit());
  TimeDisplay::SetScoreBuilderContents(scoreBuilder, shown, game);
  for (const auto& label : elapsedTimeTexts)
    if (engine::Text* text = label.Get()) text->SetText(scoreBuilder);
  // One second more than is left, so the clock reads 00:01 in the last second, not 00:00.
  TimeDisplay::SetScoreBuilderContents(scoreBuilder, game->timeLimit() + kRemainingTimeLead - shown,
                                       game);
  if (engine::Text* text = remainingTimeText.Get()) text->SetText(scoreBuilder);
}

void GameMenuUI::Back() {
  // Without this test a call from another state, such as the main menu, would pause a game that is
  // not being played.
  if (UIManager::GetState() == UIManager::State::gameInProgress)
    UIManager::SetState(UIManager::State::gamePaused);
}
