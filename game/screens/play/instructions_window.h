#pragma once
// How to play the current game: its name in words and its type's instructions.

#include <functional>

#include "engine/core/instance_slot.h"
#include "engine/scene/object.h"
#include "game/screens/windows/game_ui_window.h"

namespace engine {
class Text;
}

class InstructionsWindow : public GameUIWindow {
 public:
  static InstructionsWindow*& Instance() { return engine::InstanceOf<InstructionsWindow>(); }

  engine::Ref<engine::Text> gameNameText;
  engine::Ref<engine::Text> instructionsText;

  void DoShowActions(std::function<void()> callback) override;
  // Back to play when there is a game; without one the state stays as it is.
  void Close();
  // Its close.
  void Back() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
