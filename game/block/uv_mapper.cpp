/*
 * Creates the shared mesh and materials on construction and publishes itself as the live mapper
 * until destroyed.
 */
#include "game/block/uv_mapper.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"

UVMapper::UVMapper()
    : fullUVMesh(engine::Mesh::CreateCube("FullUVCube")),
      _hiddenCubeMaterial(std::make_shared<engine::Material>("HiddenCube")),
      _cubesAtlasMaterial(std::make_shared<engine::Material>("CubesAtlas")) {
  instance_ = this;
}

UVMapper::~UVMapper() {
  // A newer mapper may hold the slot by now; it keeps it.
  if (instance_ == this) instance_ = nullptr;
}

const std::vector<glm::vec2>& UVMapper::full_uvs() const {
  return fullUVMesh->uv;
}
