#include "engine/random/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/runtime_reset.h"

namespace engine {
namespace {

// Every statistical test below draws from a fixed seed, so each passes or fails the same way on
// every run; the bounds are loose (p < 0.001 for a fair source) so that changing the seed is
// not a gamble either.
constexpr uint32_t kSeed = 20240611;

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RuntimeReset::RunAll();
    Random::InitState(kSeed);
  }
};

// Chi-square statistic of `draws` draws falling into bins of equal probability.
double ChiSquare(int bins, int draws, const std::function<int()>& bin) {
  std::vector<int> counts(bins, 0);
  for (int i = 0; i < draws; ++i) {
    const int b = bin();
    if (b < 0 || b >= bins) return INFINITY;
    ++counts[b];
  }
  const double expected = static_cast<double>(draws) / bins;
  double sum = 0.0;
  for (const int count : counts) sum += (count - expected) * (count - expected) / expected;
  return sum;
}

// 0..9 by where z falls in [-1, 1]; z of a uniform direction is itself uniform.
int ZBin(float z) {
  return std::min(9, static_cast<int>((z + 1.0f) * 5.0f));
}

// The 99.9% points of the chi-square distribution.
constexpr double kChi2Df1 = 10.8;
constexpr double kChi2Df2 = 13.8;
constexpr double kChi2Df5 = 20.5;
constexpr double kChi2Df7 = 24.3;
constexpr double kChi2Df9 = 27.9;

TEST_F(RandomTest, RawBitsMatchThePublishedPcg32Sequence) {
  Random::InitState(42);
  const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                               0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (const uint32_t value : expected) EXPECT_EQ(Random::NextUInt32(), value);
}

TEST_F(RandomTest, ASeedReplaysEveryKindOfDrawAndTheResetUsesTheDefaultSeed) {
  const auto draws = [] {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(static_cast<float>(Random::Range(-100, 100)));
      out.push_back(Random::Range(-3.0f, 3.0f));
      const glm::vec3 v = Random::OnUnitSphere();
      const glm::quat q = Random::Rotation();
      out.insert(out.end(), {v.x, v.y, v.z, q.w, q.x, q.y, q.z, Random::InsideUnitSphere().x});
    }
    return out;
  };
  Random::InitState(7);
  const std::vector<float> first = draws();
  Random::InitState(8);
  EXPECT_NE(draws(), first);
  Random::InitState(7);
  EXPECT_EQ(draws(), first);

  Random::InitState(Random::kDefaultSeed);
  const std::vector<float> fromDefault = draws();
  Random::InitState(7);
  RuntimeReset::RunAll();
  EXPECT_EQ(draws(), fromDefault);
}

TEST_F(RandomTest, IntegerRangesExcludeTheMaximumAndReachEveryOtherValue) {
  struct Case {
    int min, max;
  };
  const Case cases[] = {
      {0, 10}, {-5, 5}, {7, 8}, {-1, 1}, {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MIN + 3}};
  for (const Case& c : cases) {
    std::vector<bool> seen(static_cast<size_t>(static_cast<int64_t>(c.max) - c.min), false);
    for (int i = 0; i < 2000; ++i) {
      const int value = Random::Range(c.min, c.max);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.max);
      seen[static_cast<size_t>(static_cast<int64_t>(value) - c.min)] = true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0) << c.min << ".." << c.max;
  }
  for (int i = 0; i < 2000; ++i) {
    const int wide = Random::Range(INT_MIN, INT_MAX);
    ASSERT_NE(wide, INT_MAX);
  }
}

TEST_F(RandomTest, EmptyOrReversedIntegerRangesGiveTheMinimum) {
  const std::pair<int, int> cases[] = {{3, 3}, {5, 2}, {INT_MAX, INT_MIN}, {-4, -4}};
  for (const auto& [min, max] : cases) EXPECT_EQ(Random::Range(min, max), min);
}

TEST_F(RandomTest, IntegerRangesAreUniformWithoutModuloBias) {
  EXPECT_LT(ChiSquare(6, 60'000, [] { return Random::Range(0, 6); }), kChi2Df5);
  // A span of 3 * 2^30 taken modulo 2^32 would make the lowest third twice as likely as each
  // of the others.
  constexpr int64_t kThird = int64_t{1} << 30;
  EXPECT_LT(ChiSquare(3, 30'000,
                      [] {
                        const int64_t value = Random::Range(INT_MIN, static_cast<int>(kThird));
                        return static_cast<int>((value - INT_MIN) / kThird);
                      }),
            kChi2Df2);
}

TEST_F(RandomTest, FloatRangesStayWithinBothEnds) {
  struct Case {
    float a, b;
  };
  const Case cases[] = {
      {0.0f, 1.0f}, {-2.5f, 7.25f}, {0.1f, 0.3f}, {5.0f, -5.0f}, {-FLT_MAX, FLT_MAX}};
  for (const Case& c : cases) {
    const float low = std::min(c.a, c.b), high = std::max(c.a, c.b);
    for (int i = 0; i < 5000; ++i) {
      const float value = Random::Range(c.a, c.b);
      ASSERT_GE(value, low);
      ASSERT_LE(value, high);
    }
  }
  EXPECT_EQ(Random::Range(3.5f, 3.5f), 3.5f);
  EXPECT_LT(
      ChiSquare(10, 50'000, [] { return std::min(9, static_cast<int>(Random::Value() * 10.0f)); }),
      kChi2Df9);
}

TEST_F(RandomTest, BothFloatEndsCanBeDrawnExactly) {
  // Seeds whose first draw is the bottom and the top of the 24-bit range.
  constexpr uint32_t kFirstDrawIsZero = 7926344;
  constexpr uint32_t kFirstDrawIsOne = 72881006;
  Random::InitState(kFirstDrawIsZero);
  EXPECT_EQ(Random::Value(), 0.0f);
  Random::InitState(kFirstDrawIsOne);
  EXPECT_EQ(Random::Value(), 1.0f);
  Random::InitState(kFirstDrawIsZero);
  EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.1f);
  Random::InitState(kFirstDrawIsOne);
  EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.3f);
}

TEST_F(RandomTest, DirectionsHaveUnitLengthAndCoverTheSphereEvenly) {
  for (int i = 0; i < 5000; ++i) ASSERT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-5f);
  EXPECT_LT(ChiSquare(10, 20'000, [] { return ZBin(Random::OnUnitSphere().z); }), kChi2Df9);
  EXPECT_LT(ChiSquare(8, 20'000,
                      [] {
                        const glm::vec3 v = Random::OnUnitSphere();
                        return (v.x > 0) + 2 * (v.y > 0) + 4 * (v.z > 0);
                      }),
            kChi2Df7);
}

TEST_F(RandomTest, PointsInsideTheBallSpreadEvenlyThroughItsVolume) {
  for (int i = 0; i < 5000; ++i) ASSERT_LE(glm::length(Random::InsideUnitSphere()), 1.0f + 1e-6f);
  // The volume within radius r grows as r^3, so r^3 of a uniform point is uniform in [0, 1].
  EXPECT_LT(ChiSquare(10, 20'000,
                      [] {
                        const float r = glm::length(Random::InsideUnitSphere());
                        return std::min(9, static_cast<int>(r * r * r * 10.0f));
                      }),
            kChi2Df9);
}

TEST_F(RandomTest, RotationsAreUnitAndTurnAFixedAxisToAUniformDirection) {
  for (int i = 0; i < 5000; ++i) ASSERT_NEAR(glm::length(Random::Rotation()), 1.0f, 1e-5f);
  EXPECT_LT(ChiSquare(10, 20'000, [] { return ZBin((Random::Rotation() * glm::vec3(0, 0, 1)).z); }),
            kChi2Df9);
  // The angle turned has density (1 - cos a) / pi, so half of all rotations turn by more than
  // 132.35 degrees: |w| = |cos(a / 2)| is below 0.40397 half the time. Uniform axes with uniform
  // angles would fail this.
  EXPECT_LT(ChiSquare(2, 20'000, [] { return std::abs(Random::Rotation().w) < 0.40397f ? 1 : 0; }),
            kChi2Df1);
}

}  // namespace
}  // namespace engine
