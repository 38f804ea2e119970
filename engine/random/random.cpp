#include "engine/random/random.h"

#include <cmath>

#include "engine/core/runtime_reset.h"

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

// Constant-initialised, so a draw made during static initialisation already sees the seed.
uint64_t g_state = SeededState(Random::kDefaultSeed);

uint32_t Step() {
  const uint64_t old = g_state;
  g_state = Advance(old);
  const uint32_t xorShifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  const uint32_t rotation = static_cast<uint32_t>(old >> 59);
  return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31));
}

// Uniform in [-1, 1].
float Signed() {
  return 2.0f * Random::Value() - 1.0f;
}

[[maybe_unused]] const bool registered =
    RuntimeReset::Register([] { Random::InitState(Random::kDefaultSeed); });

}  // namespace

void Random::InitState(uint32_t seed) {
  g_state = SeededState(seed);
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
  for (;;) {
    const float x = Signed();
    const float y = Signed();
    const float s = x * x + y * y;
    if (s >= 1.0f) continue;
    const float scale = 2.0f * std::sqrt(1.0f - s);
    return glm::normalize(glm::vec3(x * scale, y * scale, 1.0f - 2.0f * s));
  }
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    const glm::vec3 point(Signed(), Signed(), Signed());
    if (glm::dot(point, point) <= 1.0f) return point;
  }
}

glm::quat Random::Rotation() {
  // Marsaglia's 4D method: two points in the unit disc make a uniform point on the 3-sphere.
  float x1 = 0.0f, y1 = 0.0f, s1 = 1.0f;
  while (s1 >= 1.0f) {
    x1 = Signed();
    y1 = Signed();
    s1 = x1 * x1 + y1 * y1;
  }
  float x2 = 0.0f, y2 = 0.0f, s2 = 1.0f;
  while (s2 >= 1.0f || s2 == 0.0f) {
    x2 = Signed();
    y2 = Signed();
    s2 = x2 * x2 + y2 * y2;
  }
  const float t = std::sqrt((1.0f - s1) / s2);
  return glm::normalize(glm::quat(x1, y1, x2 * t, y2 * t));
}

}  // namespace engine
