/*
 * Finds covered faces by turning cube positions into whole-numbered cells of a lattice and looking
 * up each cell's six neighbours in a hash set. FindCovered picks a reference cube, stores the
 * packed cell of each fitting placement in keys_ and cells_, then probes the neighbours; Find
 * reduces the resulting bits to one flag per cube. Both tables are refilled on each call, and
 * OnLattice unpacks what the last call left in keys_.
 */
#include "engine/backend/sdl/enclosed_cubes.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine::sdl {
namespace {

// How far from the lattice, in edges, a cube may stand and still count as on it: float error
// of a turned block, far below a pixel; a gap this wide shows nothing behind it.
constexpr float kOnLattice = 1e-3f;
// Lattice coordinates are packed 21 bits each; cubes further out are taken as off the lattice.
constexpr int kCoordinateBits = 21;
// Added to each coordinate so that negative cells pack as non-negative fields: -1 becomes 1048575.
constexpr int kCoordinateBias = 1 << (kCoordinateBits - 1);
// Bit 63 lies above the three 21-bit fields and keeps the key of a real cell from being 0, which
// marks an empty slot.
constexpr std::uint64_t kTaken = std::uint64_t{1} << 63;

std::uint64_t Pack(glm::ivec3 cell) {
  std::uint64_t key = kTaken;
  for (int axis = 0; axis < 3; ++axis)
    key |= static_cast<std::uint64_t>(cell[axis] + kCoordinateBias) << (axis * kCoordinateBits);
  return key;
}

// Compares the three edge vectors only, not the position. A cube turned by a quarter fills the
// same space but has its axes swapped, so it does not match.
bool SameShape(const glm::mat4& a, const glm::mat4& b, float tolerance) {
  for (int column = 0; column < 3; ++column) {
    const glm::vec3 d = glm::abs(glm::vec3(a[column]) - glm::vec3(b[column]));
    if (d.x > tolerance || d.y > tolerance || d.z > tolerance) return false;
  }
  return true;
}

// Takes the top bits of the product; `bits` must be at least 1, since a shift by 64 is undefined.
std::size_t Slot(std::uint64_t key, int bits) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

// In the order of the Face bits.
constexpr glm::ivec3 kNeighbours[] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                      {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};

}  // namespace

void EnclosedCubes::Reserve(std::size_t cubes) {
  keys_.reserve(cubes);
  cells_.reserve(std::bit_ceil(cubes * 2));
}

void EnclosedCubes::Find(std::span<const glm::mat4> placements,
                         std::vector<std::uint8_t>& enclosed) {
  FindCovered(placements, enclosed);
  for (std::uint8_t& cube : enclosed) cube = cube == kAllFaces ? 1 : 0;
}

void EnclosedCubes::FindCovered(std::span<const glm::mat4> placements,
                                std::vector<std::uint8_t>& covered) {
  const std::size_t count = placements.size();
  covered.assign(count, 0);
  // Cleared before the early returns, so that an unusable reference leaves no face covered and
  // nothing on the lattice.
  keys_.assign(count, 0);
  // A lone cube covers nothing.
  if (count < 2) return;

  // The lattice: a cube from the middle of the list, likely one of the block's at rest.
  const glm::mat4& reference = placements[count / 2];
  const glm::mat3 edges(reference);
  const float edge = std::sqrt(std::min(
      {glm::dot(edges[0], edges[0]), glm::dot(edges[1], edges[1]), glm::dot(edges[2], edges[2])}));
  // Written as a negated comparison so that NaN is turned away too.
  if (!(edge > 0.0f) || !std::isfinite(edge)) return;
  const float determinant = glm::determinant(edges);
  // Measured against the edge cubed, so the test for a flat, uninvertible cube does not depend on
  // its size.
  if (!(std::abs(determinant) > 1e-6f * edge * edge * edge)) return;
  const glm::mat3 toLattice = glm::inverse(edges);
  lattice_ = reference;
  const glm::vec3 origin(reference[3]);

  cellBits_ = std::countr_zero(std::bit_ceil(count * 2));
  // At least twice as many slots as cubes, so a probe always meets an empty one and stops: 27
  // cubes get 64 slots, 6 bits.
  cells_.assign(std::size_t{1} << cellBits_, 0);
  for (std::size_t i = 0; i < count; ++i) {
    const glm::mat4& placement = placements[i];
    if (!SameShape(placement, reference, kOnLattice * edge)) continue;
    // In units of the reference's edges: a cube two edges along its x axis gives (2, 0, 0) at
    // whatever size or turn.
    const glm::vec3 at = toLattice * (glm::vec3(placement[3]) - origin);
    const glm::vec3 rounded = glm::round(at);
    const glm::vec3 off = glm::abs(at - rounded);
    if (!(off.x <= kOnLattice && off.y <= kOnLattice && off.z <= kOnLattice)) continue;
    const glm::vec3 far = glm::abs(rounded);
    // The margin lets a neighbour one step further out still fit its 21 bits without carrying into
    // the next axis.
    constexpr auto kFurthest = static_cast<float>(kCoordinateBias - 2);
    if (far.x > kFurthest || far.y > kFurthest || far.z > kFurthest) continue;
    keys_[i] = Pack(glm::ivec3(rounded));
    Insert(keys_[i]);
  }

  // A second pass, because a neighbour may come later in the list.
  for (std::size_t i = 0; i < count; ++i) {
    if (!keys_[i]) continue;
    std::uint8_t faces = 0;
    for (int face = 0; face < 6; ++face) {
      const glm::ivec3& step = kNeighbours[face];
      // Steps the packed key directly: -1 widened to 64 bits wraps round, so adding it subtracts
      // one from that axis's field.
      std::uint64_t neighbour = keys_[i];
      for (int axis = 0; axis < 3; ++axis)
        neighbour += static_cast<std::uint64_t>(static_cast<std::int64_t>(step[axis]))
                     << (axis * kCoordinateBits);
      if (Contains(neighbour)) faces |= static_cast<std::uint8_t>(1 << face);
    }
    covered[i] = faces;
  }
}

bool EnclosedCubes::OnLattice(std::size_t i, glm::ivec3& cell) const {
  if (i >= keys_.size() || !keys_[i]) return false;
  constexpr std::uint64_t kMask = (std::uint64_t{1} << kCoordinateBits) - 1;
  for (int axis = 0; axis < 3; ++axis)
    cell[axis] = static_cast<int>((keys_[i] >> (axis * kCoordinateBits)) & kMask) - kCoordinateBias;
  return true;
}

void EnclosedCubes::Insert(std::uint64_t key) {
  const std::size_t mask = cells_.size() - 1;
  for (std::size_t slot = Slot(key, cellBits_);; slot = (slot + 1) & mask) {
    if (cells_[slot] == key) return;
    if (cells_[slot] == 0) {
      cells_[slot] = key;
      return;
    }
  }
}

bool EnclosedCubes::Contains(std::uint64_t key) const {
  const std::size_t mask = cells_.size() - 1;
  for (std::size_t slot = Slot(key, cellBits_);; slot = (slot + 1) & mask) {
    if (cells_[slot] == key) return true;
    if (cells_[slot] == 0) return false;
  }
}

}  // namespace engine::sdl
