/*
 * Checks the voice mixer by arithmetic: small hand-made effects are played into short buffers, and
 * the buffers are compared with sums worked out from sample and volume. The cases cover channel
 * conversion, summing without a clamp, looping, fading, replacing, halting and voice numbers out
 * of range. Each effect is a local that outlives its voice's play, because the voices read its
 * samples in place.
 */
#include "engine/backend/sdl/effect_voices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine::sdl {
namespace {

EffectSamples Effect(std::vector<std::int16_t> samples, int channels) {
  EffectSamples effect;
  effect.samples = std::move(samples);
  effect.channels = channels;
  return effect;
}

struct MixCase {
  const char* name;
  int effectChannels;
  std::vector<std::int16_t> samples;
  int deviceChannels;
  float volume;
  std::vector<float> expected;  // added onto a mix of 0.5 everywhere
};

// What SDL's conversion and mix of a 16-bit sample s at a volume of k/128 gave:
// 0.5 + s / 32768 * k / 128.
constexpr float Added(float sample, float steps) {
  // Added(16384, 128) is 0.5 + 0.5 * 1 = 1.0, and Added(16384, 64) is 0.75.
  return 0.5f + sample / 32768.0f * steps / 128.0f;
}

TEST(EffectVoicesTest, EachVoiceAddsItsSamplesAtItsVolumeIntoTheFloatMix) {
  // In the mono device case the two sides 16384 and 8192 average to 12288.
  const MixCase cases[] = {
      {"MonoIntoStereoGoesToBothSides",
       1,
       {16384, -8192},
       2,
       1.0f,
       {Added(16384, 128), Added(16384, 128), Added(-8192, 128), Added(-8192, 128)}},
      {"StereoKeepsItsSides",
       2,
       {16384, -16384, 4096, 0},
       2,
       64 / 128.0f,
       {Added(16384, 64), Added(-16384, 64), Added(4096, 64), Added(0, 64)}},
      {"StereoIntoMonoIsHalved", 2, {16384, 8192}, 1, 1.0f, {Added(12288, 128)}},
      {"AMuteVoiceAddsNothing", 1, {32767}, 2, 0.0f, {0.5f, 0.5f}},
  };
  for (const MixCase& c : cases) {
    SCOPED_TRACE(c.name);
    EffectVoices voices;
    const EffectSamples effect = Effect(c.samples, c.effectChannels);
    voices.Play(3, effect, false, c.volume);
    // Two frames more than the effect has: a voice notices its end only when it starts the frame
    // after its last one, so a buffer of the exact length would leave it playing.
    std::vector<float> mix(c.expected.size() + 2 * static_cast<std::size_t>(c.deviceChannels),
                           0.5f);
    voices.MixInto(mix, c.deviceChannels);
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_FLOAT_EQ(mix[i], c.expected[i]) << i;
    // Past its end the effect adds nothing and the voice is free again.
    for (std::size_t i = c.expected.size(); i < mix.size(); ++i) EXPECT_FLOAT_EQ(mix[i], 0.5f);
    EXPECT_FALSE(voices.Playing(3));
  }
}

TEST(EffectVoicesTest, VoicesAddUpPastFullScaleForTheLimiter) {
  EffectVoices voices;
  const EffectSamples loud = Effect({32000}, 1);
  for (int v = 0; v < 3; ++v) voices.Play(v, loud, false, 1.0f);
  std::vector<float> mix(2, 0.0f);
  voices.MixInto(mix, 2);
  // About 2.93, so the mixer itself must not clamp at 1.
  EXPECT_FLOAT_EQ(mix[0], 3 * 32000 / 32768.0f);
}

TEST(EffectVoicesTest, ALoopWrapsAndAFadeEndsItInSilence) {
  EffectVoices voices;
  const EffectSamples effect = Effect({1000, 2000}, 1);
  voices.Play(0, effect, true, 1.0f);
  // Ten frames of a two-frame effect: five passes, with even indices at 1000 and odd ones at 2000.
  std::vector<float> mix(10, 0.0f);
  voices.MixInto(mix, 1);
  for (std::size_t i = 0; i < mix.size(); ++i)
    EXPECT_FLOAT_EQ(mix[i], (i % 2 ? 2000 : 1000) / 32768.0f) << i;
  EXPECT_TRUE(voices.Playing(0));

  // 882 frames: 20 ms at 44.1 kHz. The volume falls every frame and the voice ends at zero.
  voices.FadeOut(0, 882);
  std::vector<float> fading(1000, 0.0f);
  voices.MixInto(fading, 1);
  // By frame 400 the volume is down to about 1 - 400 / 882 = 0.55.
  EXPECT_LT(fading[400], 2000 / 32768.0f * 0.6f);
  EXPECT_GT(fading[400], 0.0f);
  for (std::size_t i = 882; i < fading.size(); ++i) EXPECT_EQ(fading[i], 0.0f) << i;
  EXPECT_FALSE(voices.Playing(0));
}

TEST(EffectVoicesTest, AHaltedOrReplacedVoicePlaysOnlyItsNewEffect) {
  EffectVoices voices;
  const EffectSamples first = Effect({1000, 1000, 1000}, 1);
  const EffectSamples second = Effect({-3000}, 1);
  voices.Play(5, first, false, 1.0f);
  voices.Play(5, second, false, 0.5f);
  std::vector<float> mix(3, 0.0f);
  voices.MixInto(mix, 1);
  EXPECT_FLOAT_EQ(mix[0], -3000 / 32768.0f * 0.5f);
  // The replacing effect has one frame, so a sound here would be the first effect still running.
  EXPECT_EQ(mix[1], 0.0f);

  voices.Play(5, first, true, 1.0f);
  voices.Halt(5);
  std::vector<float> silent(3, 0.0f);
  voices.MixInto(silent, 1);
  EXPECT_EQ(silent, std::vector<float>(3, 0.0f));
  // Out-of-range voices are refused quietly.
  voices.Play(EffectVoices::kVoices, first, false, 1.0f);
  // kVoices is one past the last valid index.
  EXPECT_FALSE(voices.Playing(EffectVoices::kVoices));
}

}  // namespace
}  // namespace engine::sdl
