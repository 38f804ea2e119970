#pragma once
// Base of the controls the player operates (buttons, sliders, toggles). A control answers the
// pointer only while it is interactable itself and every canvas group above it is.

#include "engine/scene/component.h"

namespace engine {

class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // Interactable itself, under groups that all allow interaction, and active in the scene.
  bool IsInteractable() const;

 private:
  bool interactable_ = true;
};

}  // namespace engine
