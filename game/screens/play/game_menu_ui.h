#pragma once
// The in-game screen: the display parts of the game's timer type (score and high score for
// points games, remaining and best time for timed games, elapsed and best time for speed
// games) and the controls of play. It listens to the game's events for its whole life, so the
// labels are current whenever it shows.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/instance_slot.h"
#include "engine/scene/object.h"
#include "game/screens/game_ui.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
class Game;
class TimedGame;

class GameMenuUI : public GameUI {
 public:
  static GameMenuUI*& Instance() { return engine::InstanceOf<GameMenuUI>(); }

  engine::Ref<engine::SceneObject> pointsGameUIParts;
  engine::Ref<engine::SceneObject> timedGameUIParts;
  engine::Ref<engine::SceneObject> speedGameUIParts;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> hiScoreText;
  engine::Ref<engine::Text> remainingTimeText;
  std::vector<engine::Ref<engine::Text>> bestTimeTexts;
  std::vector<engine::Ref<engine::Text>> elapsedTimeTexts;
  std::string scoreBuilder;

  // The pause, as the pause button.
  void Back() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnGameCreated(Game* game);
  void OnScoreUpdated(std::int64_t score);
  void OnHiScoreUpdated(std::int64_t hiScore);
  void OnBestTimeUpdated(TimedGame* game);
  void OnTimeUpdated(TimedGame* game);
  void WriteNumber(engine::Text* label, std::int64_t value);

  engine::Subscription gameCreated_;
  engine::Subscription scoreUpdated_;
  engine::Subscription hiScoreUpdated_;
  engine::Subscription bestTimeUpdated_;
  engine::Subscription timeUpdated_;
};
