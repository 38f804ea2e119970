#pragma once
// Which faces of the unit cubes drawn opaque no eye can see: those with an opaque cube of the same
// size and turn pressed against them; a cube so covered on all six faces cannot be seen at all.
// Neighbours are found by position alone: the cubes are laid on the lattice one of them spans
// with its own three edges, and a cube off that lattice (turned, shaking, flying, of another
// size, or a sphere's) never has a face covered and never covers another's. A cube the near plane
// fades is not among the opaque ones, so what it leaves bare is drawn.
//
// Keeps its storage between frames: a steady frame allocates nothing.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine::sdl {

class EnclosedCubes {
 public:
  // Room for `cubes` without growing.
  void Reserve(std::size_t cubes);
  // The faces of a unit cube as bits, along its own axes.
  enum Face : std::uint8_t {
    kRight = 1 << 0,   // +x
    kLeft = 1 << 1,    // -x
    kTop = 1 << 2,     // +y
    kBottom = 1 << 3,  // -y
    kBack = 1 << 4,    // +z
    kFront = 1 << 5,   // -z
  };
  static constexpr std::uint8_t kAllFaces = 0x3F;

  // `placements`: the model matrices of the unit cubes drawn opaque. `covered[i]` becomes the
  // faces of cube i that an opaque cube is pressed against: none can be seen.
  void FindCovered(std::span<const glm::mat4> placements, std::vector<std::uint8_t>& covered);
  // After FindCovered: whether placement i lies on the lattice, and where. Its corners are then
  // lattice() * (cell + corner, 1): cubes sharing a corner compute the very same point from it,
  // so that no pixel slips between two faces that meet.
  bool OnLattice(std::size_t i, glm::ivec3& cell) const;
  const glm::mat4& lattice() const { return lattice_; }
  // `enclosed[i]` becomes 1 for each cube all six faces of which are covered, 0 for the rest.
  void Find(std::span<const glm::mat4> placements, std::vector<std::uint8_t>& enclosed);

 private:
  void Insert(std::uint64_t key);
  bool Contains(std::uint64_t key) const;

  std::vector<std::uint64_t> keys_;   // each placement's lattice cell, 0 when off the lattice
  std::vector<std::uint64_t> cells_;  // the lattice cells taken, open addressing, 0 empty
  int cellBits_ = 0;
  glm::mat4 lattice_{1.0f};
};

}  // namespace engine::sdl
