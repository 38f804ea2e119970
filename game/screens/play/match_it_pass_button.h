#pragma once
// Match It's pass control: a tap while it is interactable asks the game for a pass. The game
// switches it off with the last pass; every new or restarted game switches it on again.

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "game/rules/match_it_pass_control.h"
#include "game/screens/ui_button.h"

namespace engine {
class Selectable;
}

class MatchItPassButton : public UIButton, public MatchItPassControl {
 public:
  void OnButtonClicked() override;
  void SetInteractable(bool interactable) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Selectable> control_;
  engine::Subscription gameCreated_;
  engine::Subscription gameRestarted_;
};
