#pragma once
// After a timed game won within its limit: the time it took, posted to the leaderboard; a new
// best time (stored by the game as it decided the win) leads on to the record window.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/instance_slot.h"
#include "engine/scene/object.h"
#include "game/screens/windows/game_ui_window.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class TimedGame;

class TimedGameWonWindow : public GameUIWindow {
 public:
  static TimedGameWonWindow*& Instance() { return engine::InstanceOf<TimedGameWonWindow>(); }

  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Button> continueButton;
  engine::Ref<TimedGame> game;
  std::string scoreBuilder;

  void DoShowActions(std::function<void()> callback) override;
  // Bound to the continue control.
  void Close();
  // Its continue, once the continue control takes input (the time is posted).
  void Back() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // The game's time from its start to its win, in whole milliseconds.
  std::int64_t Elapsed() const;
};
