#include "engine/audio/peak_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr int kRate = 44100;
// -1 dBFS: where a mix's peaks must stay.
constexpr float kMinusOneDb = 0.891251f;

// Interleaved stereo of a sine at `amplitude` (left) and half of it (right), `seconds` long.
std::vector<float> Tone(float amplitude, float seconds, float hertz = 440.0f) {
  std::vector<float> samples;
  const int frames = static_cast<int>(seconds * kRate);
  for (int i = 0; i < frames; ++i) {
    const float s = amplitude * std::sin(6.2831853f * hertz * static_cast<float>(i) / kRate);
    samples.push_back(s);
    samples.push_back(0.5f * s);
  }
  return samples;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (const float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

PeakLimiter MakeLimiter() {
  return PeakLimiter(kMinusOneDb, 0.15f, kRate);
}

TEST(PeakLimiterTest, AMixUnderTheCeilingPassesUntouched) {
  PeakLimiter limiter = MakeLimiter();
  std::vector<float> samples = Tone(0.8f, 0.5f);
  const std::vector<float> before = samples;
  limiter.Process(samples, 2);
  EXPECT_EQ(samples, before);
  EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

struct LoudCase {
  float amplitude;  // of the sum that comes in; 1 is full scale
  float seconds;
};

class PeakLimiterLoudTest : public testing::TestWithParam<LoudCase> {};

TEST_P(PeakLimiterLoudTest, ALoudMixIsHeldAtTheCeilingInEveryBuffer) {
  const LoudCase c = GetParam();
  PeakLimiter limiter = MakeLimiter();
  std::vector<float> samples = Tone(c.amplitude, c.seconds);
  // The device hands the mix over in buffers of its own size.
  for (std::size_t at = 0; at < samples.size(); at += 2048) {
    const std::size_t count = std::min<std::size_t>(2048, samples.size() - at);
    limiter.Process(std::span<float>(samples).subspan(at, count), 2);
  }
  EXPECT_LE(Peak(samples), kMinusOneDb * 1.0001f);
  EXPECT_NEAR(limiter.inputPeak(), c.amplitude, 0.01f);
  EXPECT_LE(limiter.outputPeak(), kMinusOneDb * 1.0001f);
  // Held, not crushed: the loud part still comes out near the ceiling.
  EXPECT_GT(Peak(samples), kMinusOneDb * 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Sums, PeakLimiterLoudTest,
                         testing::Values(LoudCase{1.0f, 0.3f}, LoudCase{1.6f, 0.3f},
                                         LoudCase{4.0f, 1.0f}, LoudCase{0.95f, 0.02f}));

TEST(PeakLimiterTest, BothChannelsAreTurnedDownAlike) {
  PeakLimiter limiter = MakeLimiter();
  std::vector<float> samples = Tone(2.0f, 0.2f);
  limiter.Process(samples, 2);
  for (std::size_t i = 0; i < samples.size(); i += 2)
    EXPECT_FLOAT_EQ(samples[i + 1], 0.5f * samples[i]) << i;
}

TEST(PeakLimiterTest, AfterAPileUpTheMixComesBackToFullLoudness) {
  PeakLimiter limiter = MakeLimiter();
  std::vector<float> loud = Tone(2.0f, 0.2f);
  limiter.Process(loud, 2);
  EXPECT_LT(limiter.gain(), 0.5f);
  // A second of a quiet effect after it: back to (nearly) full gain within the release.
  std::vector<float> quiet = Tone(0.3f, 1.0f);
  limiter.Process(quiet, 2);
  EXPECT_GT(limiter.gain(), 0.99f);
  EXPECT_LE(limiter.outputPeak(), kMinusOneDb * 1.0001f);
}

TEST(PeakLimiterTest, DecibelsAndAmplitudesConvertBothWays) {
  EXPECT_NEAR(PeakLimiter::FromDecibels(-1.0f), kMinusOneDb, 1e-5f);
  EXPECT_NEAR(PeakLimiter::ToDecibels(0.5f), -6.0206f, 1e-3f);
  EXPECT_NEAR(PeakLimiter::ToDecibels(PeakLimiter::FromDecibels(-1.2f)), -1.2f, 1e-4f);
}

}  // namespace
}  // namespace engine
