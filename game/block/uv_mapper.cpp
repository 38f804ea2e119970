/*
 * Makes the mesh and materials once for all cubes and offers itself as the live mapper while it
 * exists.
 */
#include "game/block/uv_mapper.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"

UVMapper::UVMapper()
    : fullUVMesh(engine::Mesh::CreateCube("FullUVCube")),
      _hiddenCubeMaterial(std::make_shared<engine::Material>("HiddenCube")),
      _cubesAtlasMaterial(std::make_shared<engine::Material>("CubesAtlas")) {
  engine::InstanceOf<UVMapper>() = this;
}

UVMapper::~UVMapper() {
  // Leaves the slot alone if another mapper has taken it.
  if (Instance() == this) engine::InstanceOf<UVMapper>() = nullptr;
}

const std::vector<glm::vec2>& UVMapper::full_uvs() const {
  return fullUVMesh->uv;
}
