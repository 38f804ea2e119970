#pragma once
// The general yes/no question window. A caller sets the question, then shows the window with
// UIManager::ShowUIAsync and gets the answer in its callback. While it shows, the game's own
// clocks and status checks hold still (they ask IsShowing).

#include <functional>
#include <string_view>

#include "engine/core/instance_slot.h"
#include "game/screens/windows/game_ui_window.h"
#include "game/screens/windows/i_yes_no_ui_window.h"

namespace engine {
class Text;
}  // namespace engine

class MessageDialogWindow : public GameUIWindow, public IYesNoUIWindow {
 public:
  static MessageDialogWindow*& Instance() { return engine::InstanceOf<MessageDialogWindow>(); }
  // True while the dialog's scene object is active in the scene.
  static bool IsShowing();

  engine::Ref<engine::Text> messageText;
  std::function<void(bool)> resultCallback;

  // The question shown above the yes and no controls.
  void SetMessage(std::string_view message);
  void SetResultCallback(std::function<void(bool)> callback) override;
  // Bound to the yes (true) and no (false) controls.
  void Close(bool result);
  // Its "no".
  void Back() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
