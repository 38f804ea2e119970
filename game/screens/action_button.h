#pragma once
// A button bound to one action, such as a window's Close: the click sound, then the action.
// The scene's way of wiring the controls whose operation belongs to a screen.

#include <functional>

#include "game/screens/ui_button.h"

class ActionButton : public UIButton {
 public:
  // An action bound to something that can go away before the button should check for it
  // (hold a Ref).
  std::function<void()> action;

  void OnButtonClicked() override;
};
