#pragma once
// The new-record window: the high score or best time just set. It closes by itself after five
// seconds, or at once on a tap anywhere on it, and leads on to the treasure chest.

#include <functional>
#include <string>

#include "engine/core/instance_slot.h"
#include "engine/scene/object.h"
#include "engine/scene/pointer_handlers.h"
#include "engine/tasks/task.h"
#include "game/screens/windows/game_ui_window.h"

namespace engine {
class Text;
}

class HiScoreGameWindow : public GameUIWindow, public engine::IPointerClickHandler {
 public:
  static HiScoreGameWindow*& Instance() { return engine::InstanceOf<HiScoreGameWindow>(); }
  static constexpr float kAutoCloseDelay = 5;
  static constexpr const char* kHighScoreTitle = "New high score!";
  static constexpr const char* kBestTimeTitle = "New best time!";

  // The running auto-close, between the showing and the close.
  engine::TaskHandle closeCR;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> recordText;

  void DoShowActions(std::function<void()> callback) override;
  void OnPointerClick(const engine::PointerEventData& eventData) override;
  void Close();
  // As a tap on the window.
  void Back() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // Runs on the screen manager, so that hiding the window does not stop it.
  engine::Task CloseAfterDelay();
  void ShowRecord();

  std::string builder_;
};
