#pragma once
// Which mesh an object draws, with an optional copy of the texture coordinates that belongs to
// this object alone. A pool of cubes shares one mesh per design, and a cube can be given another
// look (the whole texture on every face) and back without touching the others.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

class MeshFilter final : public Component {
 public:
  MeshFilter() { NeverTicks(); }
  const std::shared_ptr<const Mesh>& sharedMesh() const { return sharedMesh_; }
  // Drops this object's own texture coordinates: they were made for the previous mesh.
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh);

  // This object's texture coordinates: its own copy when it has one, else the shared mesh's
  // (empty without a mesh).
  const std::vector<glm::vec2>& uvs() const;
  // Gives this object its own texture coordinates; one per vertex of the shared mesh, else the
  // call is logged and refused. Repeated calls reuse the copy's storage.
  bool SetUVs(std::span<const glm::vec2> uvs);
  // Back to the shared mesh's texture coordinates.
  void ResetUVs();
  bool hasOwnUVs() const { return hasOwnUVs_; }

  // Moves on whenever the coordinates this object draws with change, so the backend knows when
  // to upload them again.
  std::uint64_t uvVersion() const { return uvVersion_; }

 private:
  std::shared_ptr<const Mesh> sharedMesh_;
  std::vector<glm::vec2> ownUVs_;
  bool hasOwnUVs_ = false;
  std::uint64_t uvVersion_ = 0;
};

}  // namespace engine
