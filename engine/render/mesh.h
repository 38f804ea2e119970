#pragma once
// Geometry shared by every object drawn with it. Objects that need other texture coordinates
// (a cube showing another design) keep their own copy in their MeshFilter instead of changing
// the shared mesh.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Mesh {
  std::string name;
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uv;
  std::vector<std::uint32_t> triangles;  // three vertex indices each, clockwise seen from outside

  // A cube of side 1 around the origin: four vertices per face so that every face maps the
  // whole of the texture rectangle [uvMin, uvMax] upright (v up the face; top and bottom faces
  // with v towards +z).
  static std::shared_ptr<Mesh> CreateCube(std::string name, glm::vec2 uvMin = glm::vec2(0.0f),
                                          glm::vec2 uvMax = glm::vec2(1.0f));
};

}  // namespace engine
