/*
 * Chooses between the shared mesh's texture coordinates and a private copy; hasOwnUVs_ decides
 * which one uvs() returns, and uvVersion_ rises with each accepted change.
 */
#include "engine/render/mesh_filter.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
  sharedMesh_ = std::move(mesh);
  hasOwnUVs_ = false;
  ++uvVersion_;
}

const std::vector<glm::vec2>& MeshFilter::uvs() const {
  // Lets uvs() return a reference even without a mesh.
  static const std::vector<glm::vec2> kNone;
  if (hasOwnUVs_) return ownUVs_;
  return sharedMesh_ ? sharedMesh_->uv : kNone;
}

bool MeshFilter::SetUVs(std::span<const glm::vec2> uvs) {
  const std::size_t vertexCount = sharedMesh_ ? sharedMesh_->vertices.size() : 0;
  // Without a mesh the count is 0, which an empty span would match, hence the separate test.
  if (!sharedMesh_ || uvs.size() != vertexCount) {
    Log::Error("MeshFilter on '" + sceneObject().name() + "': " + std::to_string(uvs.size()) +
               " texture coordinates given for a mesh of " + std::to_string(vertexCount) +
               " vertices");
    return false;
  }
  ownUVs_.assign(uvs.begin(), uvs.end());
  hasOwnUVs_ = true;
  ++uvVersion_;
  return true;
}

void MeshFilter::ResetUVs() {
  // Nothing drawn changes here, so the version must stay.
  if (!hasOwnUVs_) return;
  hasOwnUVs_ = false;
  ++uvVersion_;
}

}  // namespace engine
