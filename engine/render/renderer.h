#pragma once
// What draws an object: a material shared with other renderers, or this renderer's own copy of
// it. The backend draws renderers that are visible.

#include <memory>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

class Renderer : public Component {
 public:
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  // Replaces the material, dropping any copy this renderer had made.
  void SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
  }

  // This renderer's own material: made from the shared one on first use, so that changing it
  // changes only this renderer. nullptr when there is no material.
  Material* material() {
    if (material_ && !ownsMaterial_) {
      material_ = material_->CreateInstance();
      ownsMaterial_ = true;
    }
    return material_.get();
  }
  bool ownsMaterial() const { return ownsMaterial_; }

  // Enabled on an active object, with a material to draw with.
  bool isVisible() const { return isActiveAndEnabled() && material_ != nullptr; }

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
};

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {};

}  // namespace engine
