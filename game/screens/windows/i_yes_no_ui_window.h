#pragma once
// A window that asks the player a yes/no question. UIManager::ShowUIAsync hands it the
// callback just before it becomes visible; the window calls it with the answer (true for yes)
// when it closes. Every implementer is also a GameUIWindow.

#include <functional>

class IYesNoUIWindow {
 public:
  virtual void SetResultCallback(std::function<void(bool)> callback) = 0;

 protected:
  virtual ~IYesNoUIWindow() = default;
};
