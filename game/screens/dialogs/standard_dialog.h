#pragma once
// A self-contained okay/cancel dialog for scene use: it shows and hides itself without the
// screen manager and answers one frame after the click, once it has hidden.

#include <functional>

#include "engine/scene/component.h"
#include "engine/tasks/task.h"

namespace Velmor::StandardDialog {

class StandardDialog : public engine::Component {
 public:
  std::function<void(bool)> callback;
  bool result = false;

  virtual void Show(std::function<void(bool)> onAnswer);
  virtual void Okay();
  virtual void Cancel();
  engine::Task Hide();

 protected:
  // Authored visible; hidden from the first frame on.
  void OnStart() override;
};

}  // namespace Velmor::StandardDialog
