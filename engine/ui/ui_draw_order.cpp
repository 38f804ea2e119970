#include "engine/ui/ui_draw_order.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {

void CollectCanvases(const SceneObject& object, std::vector<Canvas*>& out) {
  if (!object.activeSelf()) return;
  if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled())
    out.push_back(canvas);
  for (const SceneObject* child : object.children()) CollectCanvases(*child, out);
}

void CollectGraphics(const SceneObject& object, const UiFrame& frame,
                     const CanvasGroupEffect& groups, std::vector<DrawnGraphic>& out) {
  const CanvasGroupEffect effect = CanvasGroup::Combine(groups, object);
  const Rect screenRect = frame.ScreenRect();
  for (const auto& component : object.components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (!graphic || !graphic->isActiveAndEnabled()) continue;
    out.push_back({graphic, screenRect, graphic->alpha() * effect.alpha,
                   graphic->raycastTarget() && effect.blocksRaycasts});
  }
  for (const SceneObject* child : object.children()) {
    if (!child->activeSelf() || child->GetComponent<Canvas>()) continue;
    CollectGraphics(*child, UiLayout::ChildFrame(frame, *child), effect, out);
  }
}

}  // namespace

void UiDrawOrder::Canvases(std::vector<Canvas*>& out) {
  out.clear();
  if (!World::Exists()) return;
  for (const SceneObject* root : World::Current().roots()) CollectCanvases(*root, out);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder() < b->sortingOrder();
  });
}

void UiDrawOrder::Graphics(const Canvas& canvas, std::vector<DrawnGraphic>& out) {
  out.clear();
  const SceneObject& object = canvas.sceneObject();
  if (!object.activeInHierarchy()) return;
  const CanvasGroupEffect above =
      object.parent() ? CanvasGroup::EffectOn(*object.parent()) : CanvasGroupEffect{};
  CollectGraphics(object, UiLayout::FrameOf(object), above, out);
}

}  // namespace engine
