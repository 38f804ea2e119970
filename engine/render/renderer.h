#pragma once
// What draws an object: a material shared with other renderers, or this renderer's own copy of
// it. The backend draws renderers that are visible.

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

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

  // A colour painted over what this renderer draws, after the lighting: rgb, and in alpha how
  // much of the surface it covers (0, the default: none). The renderer's own, so that a flash of
  // one object needs no copy of a shared material.
  const glm::vec4& overlay() const { return overlay_; }
  void SetOverlay(const glm::vec4& overlay) { overlay_ = overlay; }

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  glm::vec4 overlay_{0.0f};
};

// The renderers of one kind that are enabled on active objects, in no particular order, so that
// the backend finds what to draw without walking the scene (the cube pool parks thousands).
template <class R>
class LiveRenderers {
 public:
  static const std::vector<R*>& All() { return list(); }

 protected:
  void JoinLive(R* self);
  void LeaveLive(R* self);

 private:
  static std::vector<R*>& list();
  static constexpr std::size_t kNotLive = static_cast<std::size_t>(-1);
  std::size_t liveIndex_ = kNotLive;
};

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer final : public Renderer, public LiveRenderers<MeshRenderer> {
 public:
  MeshRenderer() { NeverTicks(); }
  static const std::vector<MeshRenderer*>& Live() { return All(); }

 protected:
  void OnEnable() override { JoinLive(this); }
  void OnDisable() override { LeaveLive(this); }
  void OnDestroy() override { LeaveLive(this); }
};

}  // namespace engine
