/*
 * Combines the control's own switch, its active state and its canvas groups into one answer.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::EffectOn(sceneObject()).interactable;
}

}  // namespace engine
