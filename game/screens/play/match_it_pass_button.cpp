/*
 * Two game events, creation and restart, switch the control back on, while a click goes through
 * the base handling and is then raised as a request. The subscriptions live from OnCreate to
 * OnDestroy.
 */
#include "game/screens/play/match_it_pass_button.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "game/rules/game.h"

void MatchItPassButton::OnCreate() {
  control_ = sceneObject().GetComponent<engine::Selectable>();
  gameCreated_ = Game::GameCreated.Add([this](Game*) { SetInteractable(true); });
  gameRestarted_ = Game::GameRestarted.Add([this](Game*) { SetInteractable(true); });
}

void MatchItPassButton::OnDestroy() {
  gameCreated_.Reset();
  gameRestarted_.Reset();
}

void MatchItPassButton::OnButtonClicked() {
  UIButton::OnButtonClicked();
  RaiseButtonClicked();
}

void MatchItPassButton::SetInteractable(bool interactable) {
  // With no Selectable to be had, the call changes nothing.
  if (engine::Selectable* control = control_.Get()) control->SetInteractable(interactable);
}
