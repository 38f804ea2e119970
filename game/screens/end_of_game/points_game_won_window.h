#pragma once
// After a won points game: the score, with the collection bonus counted into it step by step
// (the high score on the in-game display climbing with it once the old record is passed), the
// high score stored, and the total posted to the leaderboard. The continue control waits for
// the post.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/instance_slot.h"
#include "engine/scene/object.h"
#include "engine/tasks/task.h"
#include "game/screens/windows/game_ui_window.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class PointsGame;

class PointsGameWonWindow : public GameUIWindow {
 public:
  static PointsGameWonWindow*& Instance() { return engine::InstanceOf<PointsGameWonWindow>(); }
  // A count in about this many steps, never in steps under kMinimumStep points. Counted in
  // whole points: a total beyond what a float holds exactly still ends on the total.
  static constexpr std::int64_t kCountSteps = 120;
  static constexpr std::int64_t kMinimumStep = 5;
  static constexpr float kStepWait = 0.01f;
  // The title says what the player did: cleared the block, or (Cube Builder, whose block is won
  // when it stands whole) built it.
  static constexpr const char* kClearedTitle = "You cleared the block!";
  static constexpr const char* kBuiltTitle = "You built the block!";

  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> collectionBonusText;
  engine::Ref<engine::Button> continueButton;
  engine::Ref<PointsGame> game;
  std::string scoreBuilder;

  void DoShowActions(std::function<void()> callback) override;
  // Bound to the continue control.
  void Close();
  // Its continue, once the continue control takes input (the score is counted and posted).
  void Back() override;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Task DisplayCollectionBonus(std::function<void()> onCounted);
  void WriteNumber(engine::Text* label, std::int64_t value);

  engine::Subscription scoreUpdated_;
};
