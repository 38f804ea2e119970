#include "engine/render/mesh.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::CreateCube(std::string name, glm::vec2 uvMin, glm::vec2 uvMax) {
  struct Face {
    glm::vec3 normal;
    glm::vec3 right;  // u grows along it, seen from outside
    glm::vec3 up;     // v grows along it
  };
  static constexpr Face kFaces[] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front, facing a camera that looks down +z
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
  };
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  mesh->vertices.reserve(24);
  mesh->normals.reserve(24);
  mesh->uv.reserve(24);
  mesh->triangles.reserve(36);
  for (const Face& f : kFaces) {
    const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    const glm::vec3 centre = f.normal * 0.5f;
    const glm::vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const glm::vec2 c : corners) {
      mesh->vertices.push_back(centre + f.right * (c.x - 0.5f) + f.up * (c.y - 0.5f));
      mesh->normals.push_back(f.normal);
      mesh->uv.push_back(uvMin + (uvMax - uvMin) * c);
    }
    // Lower-left, upper-left, upper-right, lower-right: clockwise seen from outside.
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->triangles.push_back(base + i);
  }
  return mesh;
}

}  // namespace engine
