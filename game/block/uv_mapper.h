#pragma once
// The rendering assets all cubes share: the atlas material that pictures every design, the
// look of a face-down cube, and a cube mesh that maps the whole texture onto every face.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/instance_slot.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

class UVMapper : public engine::Component {
 public:
  static constexpr const char* kAtlasTextureName = "CubesSpritesImage";
  // The face-down look's own picture: a face-down cube maps the whole texture on every face.
  static constexpr const char* kHiddenTextureName = "HiddenCube";

  // The live mapper, or nullptr before the scene made one.
  static UVMapper* Instance() { return engine::InstanceOf<UVMapper>(); }

  UVMapper();
  ~UVMapper() override;

  std::shared_ptr<engine::Mesh> fullUVMesh;
  std::shared_ptr<engine::Material> _hiddenCubeMaterial;
  std::shared_ptr<engine::Material> _cubesAtlasMaterial;

  const std::vector<glm::vec2>& full_uvs() const;
  const std::shared_ptr<engine::Material>& hiddenCubeMaterial() const {
    return _hiddenCubeMaterial;
  }
  const std::shared_ptr<engine::Material>& cubesAtlasMaterial() const {
    return _cubesAtlasMaterial;
  }
};
