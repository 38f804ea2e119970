/*
 * Subscribes the action to the button's click and keeps the subscription in a component on the
 * button's own object.
 */
#include "engine/ui/button_action.h"

#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace engine {

ButtonAction* ButtonAction::Bind(Button& button, std::function<void()> action) {
  auto* binding = button.sceneObject().AddComponent<ButtonAction>();
  binding->subscription_ = button.onClick.Add(std::move(action));
  return binding;
}

}  // namespace engine
