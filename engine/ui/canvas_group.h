#pragma once
// Groups the interface below its object: an alpha that multiplies everything drawn, and
// whether the group takes pointer input.
//
// Groups nest: an element is as transparent as the product of every group above it,
// interactable only if every group above it is, and catches the pointer only if every group
// above it blocks raycasts. A disabled group has no effect.

#include "engine/scene/component.h"

namespace engine {

class SceneObject;

// What the groups at and above an element add up to.
struct CanvasGroupEffect {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

  // `above` combined with the enabled groups on `object` itself.
  static CanvasGroupEffect Combine(const CanvasGroupEffect& above, const SceneObject& object);
  // Every group at and above `object`.
  static CanvasGroupEffect EffectOn(const SceneObject& object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine
