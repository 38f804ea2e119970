/*
 * Folds the canvas groups along an object's parent chain into one effect. EffectOn recurses to the
 * scene root first, then Combine adds one object's groups at each step back down.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/scene_object.h"

namespace engine {

CanvasGroupEffect CanvasGroup::Combine(const CanvasGroupEffect& above, const SceneObject& object) {
  CanvasGroupEffect effect = above;
  for (const auto& component : object.components()) {
    const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
    // A group awaiting destruction is still attached but no longer counts.
    if (!group || !group->enabled() || group->IsDestroyRequested()) continue;
    effect.alpha *= group->alpha_;
    effect.interactable = effect.interactable && group->interactable_;
    effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts_;
  }
  return effect;
}

CanvasGroupEffect CanvasGroup::EffectOn(const SceneObject& object) {
  const CanvasGroupEffect above =
      object.parent() ? EffectOn(*object.parent()) : CanvasGroupEffect{};
  return Combine(above, object);
}

}  // namespace engine
