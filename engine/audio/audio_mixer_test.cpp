/*
 * Checks the mixer without any audio device: decibels go in through exposed parameters and are
 * read back as decibels or as linear gain. The cases cover clamping, refused parameters, gain
 * multiplied down the tree, and the lifetime of a mixer held only through a group handle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_mixer.h"

namespace engine {
namespace {

// A linear slider position and the decibels the mixer should hold for it.
struct VolumeCase {
  float sliderValue;
  float expectedDecibels;
};

class MixerVolumeTest : public testing::TestWithParam<VolumeCase> {};

TEST_P(MixerVolumeTest, ExposedVolumeTakesDecibels) {
  const auto mixer = AudioMixer::Create("Main");
  ASSERT_TRUE(mixer->ExposeVolume("SFXVolume", mixer->AddGroup("SFX")));
  // The usual slider conversion: 0.5 gives 20 × log10(0.5) = -6.02 dB, and 0 gives -infinity,
  // which the mixer holds at -80 dB.
  ASSERT_TRUE(mixer->SetFloat("SFXVolume", 20.0f * std::log10(GetParam().sliderValue)));
  // A value no case expects, so a GetFloat that wrote nothing would be noticed.
  float decibels = 123.0f;
  ASSERT_TRUE(mixer->GetFloat("SFXVolume", decibels));
  EXPECT_NEAR(decibels, GetParam().expectedDecibels, 0.01f);
  // Master stays at 0 dB, so the group's gain is its own volume alone.
  EXPECT_NEAR(mixer->FindGroup("SFX")->gain(), std::pow(10.0f, decibels / 20.0f), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Audio, MixerVolumeTest,
                         testing::Values(VolumeCase{1.0f, 0.0f}, VolumeCase{0.5f, -6.02f},
                                         VolumeCase{0.0001f, -80.0f},
                                         VolumeCase{0.0f, AudioMixer::kMinDecibels}));

TEST(AudioMixerTest, OnlyExposedParametersAnswer) {
  const auto mixer = AudioMixer::Create("Main");
  const auto music = mixer->AddGroup("Music");
  ASSERT_TRUE(mixer->ExposeVolume("MusicVolume", music, -10.0f));
  // The name is taken, and the refusal must leave the first exposure in place: the later reads
  // still answer for Music.
  EXPECT_FALSE(mixer->ExposeVolume("MusicVolume", mixer->master()));
  EXPECT_FALSE(mixer->ExposeVolume("Other", AudioMixer::Create("Other")->master()));

  float decibels = 7.0f;
  // Differs from the exposed name only in case; the 7 must survive the failed read.
  EXPECT_FALSE(mixer->GetFloat("musicVolume", decibels));
  EXPECT_EQ(decibels, 7.0f);
  EXPECT_FALSE(mixer->SetFloat("SFXVolume", -3.0f));
  EXPECT_FALSE(mixer->SetFloat("MusicVolume", std::nanf("")));
  // The refused NaN must not have disturbed the -10 dB set on exposure.
  ASSERT_TRUE(mixer->GetFloat("MusicVolume", decibels));
  EXPECT_EQ(decibels, -10.0f);

  ASSERT_TRUE(mixer->SetFloat("MusicVolume", 0.0f));
  ASSERT_TRUE(mixer->ClearFloat("MusicVolume"));
  ASSERT_TRUE(mixer->GetFloat("MusicVolume", decibels));
  EXPECT_EQ(decibels, -10.0f);
}

// UI keeps its own 0 dB, so its gain of 0.01 comes wholly from SFX and Master at 0.1 each.
TEST(AudioMixerTest, GroupGainIncludesTheGroupsAbove) {
  const auto mixer = AudioMixer::Create("Main");
  const auto sfx = mixer->AddGroup("SFX");
  const auto ui = mixer->AddGroup("UI", sfx);
  ASSERT_TRUE(mixer->ExposeVolume("MasterVolume", mixer->master()));
  ASSERT_TRUE(mixer->ExposeVolume("SFXVolume", sfx));
  mixer->SetFloat("MasterVolume", -20.0f);
  mixer->SetFloat("SFXVolume", -20.0f);
  EXPECT_EQ(ui->parent(), sfx.get());
  EXPECT_NEAR(ui->gain(), 0.01f, 1e-6f);
  EXPECT_NEAR(mixer->master()->gain(), 0.1f, 1e-6f);
}

// The local mixer pointer is gone after the block, so reaching the mixer and Master through raw
// pointers works only because the handle owns the mixer.
TEST(AudioMixerTest, AGroupHandleKeepsItsMixerAlive) {
  std::shared_ptr<AudioMixerGroup> group;
  {
    const auto mixer = AudioMixer::Create("Main");
    group = mixer->AddGroup("SFX");
  }
  EXPECT_EQ(group->audioMixer().name(), "Main");
  EXPECT_EQ(group->parent()->name(), "Master");
}

}  // namespace
}  // namespace engine
