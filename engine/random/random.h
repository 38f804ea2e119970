#pragma once
// The game's one random source. A given seed yields the same sequence on every platform and
// standard library, so a game replayed from its seed ends in the same state: every mapping
// from raw bits to a range is our own, none comes from <random>. Main thread only.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Random {
 public:
  // The seed a runtime reset starts from.
  static constexpr uint32_t kDefaultSeed = 0x4C756D61;

  static void InitState(uint32_t seed);

  // 32 uniformly random bits.
  static uint32_t NextUInt32();
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform in [min, max], both ends included; the ends may come in either order.
  static float Range(float min, float max);
  // Uniform in [0, 1], both ends included, in steps of 2^-24.
  static float Value();

  // A uniformly distributed direction.
  static glm::vec3 OnUnitSphere();
  // Uniform over the solid ball of radius 1.
  static glm::vec3 InsideUnitSphere();
  // Uniform over all rotations; a unit quaternion.
  static glm::quat Rotation();
};

}  // namespace engine
