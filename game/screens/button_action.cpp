/*
 * Each Bind adds a component of its own holding one subscription, so binding a button twice runs
 * both actions.
 */
#include "game/screens/button_action.h"

#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

ButtonAction* ButtonAction::Bind(engine::Button& button, std::function<void()> action) {
  auto* binding = button.sceneObject().AddComponent<ButtonAction>();
  binding->subscription_ = button.onClick.Add(std::move(action));
  return binding;
}
