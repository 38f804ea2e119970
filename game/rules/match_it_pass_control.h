#pragma once
// The pass control of Match It as the rules see it. The screens' pass button is one: it raises
// ButtonClicked with itself when the player taps it, and the game switches it off once no pass
// is left. The rules never include the screens, so the button's event lives here.

#include "engine/core/event.h"

class MatchItPassControl {
 public:
  static inline engine::Event<MatchItPassControl, MatchItPassControl*> ButtonClicked;

  virtual ~MatchItPassControl() = default;
  virtual void SetInteractable(bool interactable) = 0;

 protected:
  void RaiseButtonClicked() { ButtonClicked.Raise(this); }
};
