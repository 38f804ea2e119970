#pragma once
// Binds a button's click to an action for as long as the button lives: the scene's way of
// wiring a control to an operation such as a window's Close(true).

#include <functional>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Button;

class ButtonAction : public Component {
 public:
  // Adds the binding to the button's own object. An action bound to something that can go
  // away before the button should check for it (hold a Ref).
  static ButtonAction* Bind(Button& button, std::function<void()> action);

 private:
  Subscription subscription_;
};

}  // namespace engine
