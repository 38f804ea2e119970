#pragma once
// After a timed game ran out of time; it leads straight to the game-over choices.

#include <functional>

#include "engine/core/instance_slot.h"
#include "engine/scene/object.h"
#include "game/screens/windows/game_ui_window.h"

namespace engine {
class Text;
}

class GameLostWindow : public GameUIWindow {
 public:
  static GameLostWindow*& Instance() { return engine::InstanceOf<GameLostWindow>(); }
  static constexpr const char* kLongerLimitText = "Your next time limit will be a little longer.";
  static constexpr const char* kFixedLimitText = "Same clock next time: every second counts.";

  // Optional: what the next game's limit will be, by the game's timer.
  engine::Ref<engine::Text> messageText;

  void DoShowActions(std::function<void()> callback) override;
  // Bound to the continue control.
  void Close();
  // Its continue.
  void Back() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
