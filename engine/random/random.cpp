#include "engine/random/random.h"

#include <cmath>

#include "engine/core/runtime.h"

namespace engine {
namespace {

// PCG32 (XSH RR): 64 bits of state, small and fast, and specified down to the bit, so the
// sequence for a seed never depends on the platform.
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kStream = 54;
constexpr uint64_t kIncrement = (kStream << 1) | 1;
constexpr float kTop24 = 16777215.0f;

constexpr uint64_t Advance(uint64_t state) {
  return state * kMultiplier + kIncrement;
}

constexpr uint64_t SeededState(uint32_t seed) {
  return Advance(Advance(0) + seed);
}

// The runtime's source: each new runtime starts from the default seed.
struct RandomState {
  uint64_t state = SeededState(Random::kDefaultSeed);
};

uint64_t& State() {
  return Runtime::Current().Get<RandomState>().state;
}

uint32_t Step() {
  uint64_t& state = State();
  const uint64_t old = state;
  state = Advance(old);
  const uint32_t xorShifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  const uint32_t rotation = static_cast<uint32_t>(old >> 59);
  return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31));
}

// Uniform in [-1, 1].
float Signed() {
  return 2.0f * Random::Value() - 1.0f;
}

struct DiscPoint {
  float x;
  float y;
  float lengthSquared;
};

// Uniform inside the unit disc, drawn by rejection from the square around it.
DiscPoint InsideUnitDisc(bool refuseCentre) {
  for (;;) {
    const float x = Signed();
    const float y = Signed();
    const float s = x * x + y * y;
    if (s < 1.0f && !(refuseCentre && s == 0.0f)) return {x, y, s};
  }
}

}  // namespace

void Random::InitState(uint32_t seed) {
  State() = SeededState(seed);
}

uint32_t Random::NextUInt32() {
  return Step();
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) -
                                              static_cast<int64_t>(minInclusive));
  // Draws below 2^32 mod span would make the low residues more likely; they are redrawn.
  const uint32_t threshold = (0u - span) % span;
  for (;;) {
    const uint32_t bits = Step();
    if (bits >= threshold)
      return static_cast<int>(static_cast<int64_t>(minInclusive) + bits % span);
  }
}

float Random::Range(float min, float max) {
  const float t = Value();
  if (t == 1.0f) return max;
  // In double so that the full float range cannot overflow on the way.
  const double value =
      static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t;
  return glm::clamp(static_cast<float>(value), glm::min(min, max), glm::max(min, max));
}

float Random::Value() {
  return static_cast<float>(Step() >> 8) / kTop24;
}

glm::vec3 Random::OnUnitSphere() {
  // Marsaglia's method: only arithmetic and a square root, both exact to the last bit under
  // IEEE rules, where sine and cosine differ between math libraries.
  const auto [x, y, s] = InsideUnitDisc(false);
  const float scale = 2.0f * std::sqrt(1.0f - s);
  return glm::normalize(glm::vec3(x * scale, y * scale, 1.0f - 2.0f * s));
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    // One draw per statement: compilers order a call's arguments differently, and the sequence
    // for a seed must not change with them. z, y, x is the order seeds have always given.
    const float z = Signed();
    const float y = Signed();
    const float x = Signed();
    const glm::vec3 point(x, y, z);
    if (glm::dot(point, point) <= 1.0f) return point;
  }
}

glm::quat Random::Rotation() {
  // Marsaglia's 4D method: two points in the unit disc make a uniform point on the 3-sphere.
  const DiscPoint first = InsideUnitDisc(false);
  // The second point divides, so it may not be the centre.
  const DiscPoint second = InsideUnitDisc(true);
  const float t = std::sqrt((1.0f - first.lengthSquared) / second.lengthSquared);
  return glm::normalize(glm::quat(first.x, first.y, second.x * t, second.y * t));
}

}  // namespace engine
