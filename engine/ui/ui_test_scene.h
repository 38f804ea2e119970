#pragma once
// Builders for interface scenes in tests: canvases and rectangles placed in canvas units.

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::testing {

inline SceneObject* MakeCanvas(std::string name, int sortingOrder = 0,
                               SceneObject* parent = nullptr) {
  SceneObject* o = SceneObject::Create(std::move(name), parent);
  o->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
  return o;
}

// A rectangle pinned by its lower-left corner to the parent's lower-left corner.
inline RectTransform* Place(SceneObject* o, glm::vec2 min, glm::vec2 size) {
  auto* rt = o->GetComponent<RectTransform>();
  if (!rt) rt = o->AddComponent<RectTransform>();
  rt->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  rt->SetPivot(glm::vec2(0.0f));
  rt->SetAnchoredPosition(min);
  rt->SetSizeDelta(size);
  return rt;
}

// An image at that place: a pointer target.
inline SceneObject* MakeImage(std::string name, SceneObject* parent, glm::vec2 min,
                              glm::vec2 size) {
  SceneObject* o = SceneObject::Create(std::move(name), parent);
  Place(o, min, size);
  o->AddComponent<Image>();
  return o;
}

}  // namespace engine::testing
