/*
 * Sorts canvases by order and then by place in the scene, and flattens one canvas into a list of
 * graphics. The walk hands each object's frame and group effect to its children, and appends an
 * object's graphics before descending, so the list comes out in drawing order without a sort.
 */
#include "engine/ui/ui_draw_order.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {

// Where an object comes in a walk of the scene: its index among its siblings at every level,
// from the root down.
void ScenePath(const SceneObject& object, std::vector<std::size_t>& path) {
  // Filled from the object up, then reversed: the second child of the first root gives {1, 0},
  // then {0, 1}.
  path.clear();
  for (const SceneObject* o = &object; o; o = o->parent()) {
    const auto& siblings = o->parent() ? o->parent()->children() : World::Current().roots();
    path.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), o) -
                                            siblings.begin()));
  }
  std::reverse(path.begin(), path.end());
}

void CollectGraphics(const SceneObject& object, const UiFrame& frame,
                     const CanvasGroupEffect& groups, std::vector<DrawnGraphic>& out) {
  // Combined once per object, so its graphics and its whole subtree share the effect.
  const CanvasGroupEffect effect = CanvasGroup::Combine(groups, object);
  const Rect screenRect = frame.ScreenRect();
  for (const auto& component : object.components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (!graphic || !graphic->isActiveAndEnabled()) continue;
    out.push_back({graphic, screenRect, frame.scale, graphic->alpha() * effect.alpha,
                   graphic->raycastTarget() && effect.blocksRaycasts});
  }
  for (const SceneObject* child : object.children()) {
    // Skipping a canvas skips its subtree too; otherwise those graphics would be listed under both
    // canvases.
    if (!child->activeSelf() || child->GetComponent<Canvas>()) continue;
    CollectGraphics(*child, UiLayout::ChildFrame(frame, *child), effect, out);
  }
}

}  // namespace

void UiDrawOrder::Canvases(std::vector<Canvas*>& out) {
  out.clear();
  if (!World::Exists()) return;
  out = Canvas::Live();
  // Equal orders draw in scene order, as a walk of the scene would meet them.
  static std::vector<std::size_t> pathA;
  // The buffers are kept between calls to reuse their storage, which ties sorting to one thread at
  // a time.
  static std::vector<std::size_t> pathB;
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    ScenePath(a->sceneObject(), pathA);
    ScenePath(b->sceneObject(), pathB);
    // Compared element by element: {0} comes before {0, 1}, a parent before its child, and {0, 1}
    // before {1}.
    return pathA < pathB;
  });
}

void UiDrawOrder::Graphics(const Canvas& canvas, std::vector<DrawnGraphic>& out) {
  out.clear();
  const SceneObject& object = canvas.sceneObject();
  // Ancestors are checked once here; below this object activeSelf is enough.
  if (!object.activeInHierarchy()) return;
  // CollectGraphics adds the canvas object's own group, so the effect passed in stops at the
  // parent.
  const CanvasGroupEffect above =
      object.parent() ? CanvasGroup::EffectOn(*object.parent()) : CanvasGroupEffect{};
  CollectGraphics(object, UiLayout::FrameOf(object), above, out);
}

}  // namespace engine
