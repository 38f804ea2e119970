// The player's settings: the volume sliders and the mute button drive the mixer's exposed
// volumes, every change the player makes is stored at once, and the next run of the app starts
// where the last one left them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_layout.h"
#include "game/settings/game_audio_mixer.h"
#include "game/settings/mute_button.h"
#include "game/settings/settings_manager.h"
#include "game/testing/app_runs.h"
#include "game/testing/screen_driver.h"

namespace {

float Decibels(const char* parameter) {
  float decibels = 1000;
  EXPECT_TRUE(GameAudioMixer::Get()->GetFloat(parameter, decibels)) << parameter;
  return decibels;
}

engine::Slider& SliderNamed(engine::HeadlessWorld& world, const char* name) {
  return *world.Find(name)->GetComponent<engine::Slider>();
}

// Taps the slider at `fraction` of its length, as a finger would.
void TapSlider(engine::HeadlessWorld& world, const char* name, float fraction) {
  const engine::Rect rect = engine::UiLayout::ScreenRectOf(*world.Find(name));
  world.Click(rect.min + glm::vec2(rect.width() * fraction, rect.height() * 0.5f));
}

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() : world(runs.Start()) {
    // The controls register a frame or two after the scene is made.
    world.Steps(3);
  }

  AppRuns runs;
  engine::HeadlessWorld& world;
};

TEST_F(SettingsTest, SlidersAndMuteDriveTheMixerAndAreStoredAtOnce) {
  ScreenDriver driver(world);
  EXPECT_FLOAT_EQ(Decibels("MusicVolume"), 0);
  ASSERT_TRUE(driver.Tap("MainMenuSettings"));
  ASSERT_TRUE(driver.Shows("SettingsUI"));

  TapSlider(world, "MusicVolume", 0.5f);
  const float music = SliderNamed(world, "MusicVolume").value();
  EXPECT_NEAR(music, 0.5f, 0.02f);
  EXPECT_NEAR(Decibels("MusicVolume"), 20 * std::log10(music), 1e-3f);
  EXPECT_FLOAT_EQ(engine::PreferenceStore::GetFloat("MusicVolume_value", -1), music);
  EXPECT_FLOAT_EQ(Decibels("SFXVolume"), 0);

  // Dragged down to the end, the effects go silent without asking for minus infinity.
  TapSlider(world, "EffectsVolume", 0.0f);
  EXPECT_FLOAT_EQ(Decibels("SFXVolume"), -80);

  ASSERT_TRUE(driver.Tap("Mute"));
  EXPECT_FLOAT_EQ(Decibels("MasterVolume"), -80);
  EXPECT_EQ(driver.TextOf("Mute"), "Unmute");
  EXPECT_EQ(world.Find("Mute")->FindChild("Icon")->GetComponent<engine::Image>()->sprite().name,
            "IconSoundOff");
  EXPECT_FLOAT_EQ(engine::PreferenceStore::GetFloat("Mute_value", -1), MuteButton::kMutedValue);
  ASSERT_TRUE(driver.Tap("Mute"));
  EXPECT_FLOAT_EQ(Decibels("MasterVolume"), 0);
  EXPECT_EQ(driver.TextOf("Mute"), "Mute");

  ASSERT_TRUE(driver.Tap("SettingsClose"));
  EXPECT_FALSE(driver.Shows("SettingsUI"));
  EXPECT_TRUE(driver.Tap("MainMenuPlay"));
}

TEST_F(SettingsTest, TheNextRunStartsWithTheVolumesTheLastOneLeft) {
  ScreenDriver driver(world);
  ASSERT_TRUE(driver.Tap("MainMenuSettings"));
  TapSlider(world, "MusicVolume", 0.25f);
  TapSlider(world, "EffectsVolume", 0.75f);
  ASSERT_TRUE(driver.Tap("Mute"));
  const float music = SliderNamed(world, "MusicVolume").value();
  const float effects = SliderNamed(world, "EffectsVolume").value();

  engine::HeadlessWorld& next = runs.Start();
  next.Steps(3);
  // Before the window is ever opened, the mixer already plays at the stored volumes.
  EXPECT_NEAR(Decibels("MusicVolume"), 20 * std::log10(music), 1e-3f);
  EXPECT_NEAR(Decibels("SFXVolume"), 20 * std::log10(effects), 1e-3f);
  EXPECT_FLOAT_EQ(Decibels("MasterVolume"), -80);
  EXPECT_FLOAT_EQ(SliderNamed(next, "MusicVolume").value(), music);
  EXPECT_FLOAT_EQ(SliderNamed(next, "EffectsVolume").value(), effects);
  ScreenDriver later(next);
  EXPECT_EQ(later.TextOf("Mute"), "Unmute");
}

// Any stored value but the mute value is sound on; the first click from there mutes to full,
// not to silence.
TEST_F(SettingsTest, AHalfVolumeOnTheMuteButtonCountsAsSoundOn) {
  engine::PreferenceStore::SetFloat("Mute_value", 0.5f);
  engine::PreferenceStore::Flush();
  engine::HeadlessWorld& next = runs.Start();
  next.Steps(3);
  ScreenDriver driver(next);
  EXPECT_EQ(driver.TextOf("Mute"), "Mute");
  EXPECT_NEAR(Decibels("MasterVolume"), -6.02f, 0.01f);
  ASSERT_TRUE(driver.Tap("MainMenuSettings"));
  ASSERT_TRUE(driver.Tap("Mute"));
  EXPECT_FLOAT_EQ(Decibels("MasterVolume"), 0);
  EXPECT_EQ(driver.TextOf("Mute"), "Mute");
  EXPECT_FLOAT_EQ(engine::PreferenceStore::GetFloat("Mute_value", -1), 1);
}

TEST_F(SettingsTest, AControlsKeyIsItsObjectsName) {
  const auto* mute = world.Find("Mute")->GetComponent<MuteButton>();
  EXPECT_EQ(SettingsManager::KeyOf(*mute), "Mute_value");
}

}  // namespace
