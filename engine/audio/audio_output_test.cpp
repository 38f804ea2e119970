/*
 * Plays sounds and changes settings on real players and mixers while a recording output is
 * installed, then compares the calls it heard with the expected ones. The fixture makes the world
 * first and the output second, and tests clear the record after setup when only later calls
 * matter. Besides what arrives, the tests pin down what must not: unchanged settings, refused
 * plays, stops of idle players, and anything after the output is removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Writes down every call, with the group gains a mixer change leaves, as a backend would hear it.
class RecordingOutput : public AudioOutput {
 public:
  // One call in a common shape; fields the call has no value for stay zero, false or empty.
  struct Heard {
    std::string what;
    std::string clip;
    float volume = 0.0f;
    float pitch = 0.0f;
    bool loop = false;
    float delay = 0.0f;
    ObjectId source;
  };

  // Installs itself for its lifetime, so only one should exist at a time: the destructor removes
  // whatever output is installed then.
  RecordingOutput() { AudioOutput::Install(this); }
  ~RecordingOutput() override { AudioOutput::Install(nullptr); }

  void PlayClip(const AudioSource& source, const AudioClip& clip, const OwnClip& play) override {
    heard.push_back(
        {"clip", clip.name(), play.volume, play.pitch, play.loop, play.delaySeconds, source.id()});
  }
  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume,
                   float pitch) override {
    heard.push_back({"one-shot", clip.name(), volume, pitch, false, 0.0f, source.id()});
  }
  void Stop(const AudioSource& source) override {
    heard.push_back({"stop", {}, 0, 0, false, 0, source.id()});
  }
  void VolumeChanged(const AudioSource& source, float volume) override {
    heard.push_back({"volume", {}, volume, 0, false, 0, source.id()});
  }
  void PitchChanged(const AudioSource& source, float pitch) override {
    heard.push_back({"pitch", {}, 0, pitch, false, 0, source.id()});
  }
  void SourceDestroyed(ObjectId source) override {
    heard.push_back({"destroyed", {}, 0, 0, false, 0, source});
  }
  // Asks for the gain during the call, which shows that the mixer has already stored the new
  // volume. The mixer must have a group named SFX before any volume changes, since the lookup is
  // not checked for null.
  void GroupVolumesChanged(const AudioMixer& mixer) override {
    heard.push_back({"mixer", {}, mixer.FindGroup("SFX")->gain(), 0, false, 0, {}});
  }

  // Only the kinds in order, so a missing, extra or misplaced call shows up in one comparison.
  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const Heard& h : heard) kinds.push_back(h.what);
    return kinds;
  }

  std::vector<Heard> heard;
};

class AudioOutputTest : public testing::Test {
 protected:
  AudioSource* MakePlayer() { return SceneObject::Create("Player")->AddComponent<AudioSource>(); }

  // Members are destroyed in reverse order, so the output is uninstalled before the world goes and
  // hears nothing of its teardown.
  HeadlessWorld world;
  RecordingOutput output;
  std::shared_ptr<const AudioClip> bell = AudioClip::Create("Bell", 0.5f);
};

TEST_F(AudioOutputTest, OwnClipAndOneShotsArriveWithWhatTheyArePlayedAt) {
  AudioSource* player = MakePlayer();
  player->SetClip(bell);
  player->SetVolume(0.5f);
  player->SetPitch(1.5f);
  player->SetLoop(true);
  // Drops the volume and pitch calls made by the setup above; setting the clip or the loop flag
  // reports nothing.
  output.heard.clear();

  player->PlayDelayed(0.25f);
  player->PlayOneShot(AudioClip::Create("Zing", 1.0f), 0.5f);
  ASSERT_EQ(output.Kinds(), (std::vector<std::string>{"clip", "one-shot"}));
  const RecordingOutput::Heard& own = output.heard[0];
  EXPECT_EQ(own.clip, "Bell");
  EXPECT_FLOAT_EQ(own.volume, 0.5f);
  EXPECT_FLOAT_EQ(own.pitch, 1.5f);
  EXPECT_TRUE(own.loop);
  EXPECT_FLOAT_EQ(own.delay, 0.25f);
  EXPECT_EQ(own.source, player->id());
  const RecordingOutput::Heard& shot = output.heard[1];
  EXPECT_EQ(shot.clip, "Zing");
  EXPECT_FLOAT_EQ(shot.volume, 0.25f);  // the player's volume times the scale
  EXPECT_FLOAT_EQ(shot.pitch, 1.5f);
}

// Five setter calls give three reports: the repeated 0.5 and the default pitch are dropped, while
// 7 is clamped to 1 and counts as a change from 0.5.
TEST_F(AudioOutputTest, SettingsChangesAreToldOnlyWhenTheyChange) {
  AudioSource* player = MakePlayer();
  player->SetVolume(0.5f);
  player->SetVolume(0.5f);
  player->SetVolume(7.0f);  // held at 1
  player->SetPitch(1.0f);   // the default: no change
  player->SetPitch(0.5f);
  ASSERT_EQ(output.Kinds(), (std::vector<std::string>{"volume", "volume", "pitch"}));
  EXPECT_FLOAT_EQ(output.heard[1].volume, 1.0f);
  EXPECT_FLOAT_EQ(output.heard[2].pitch, 0.5f);
}

TEST_F(AudioOutputTest, DeactivatingStopsAPlayingPlayerAndDestroyingForgetsIt) {
  AudioSource* playing = MakePlayer();
  AudioSource* idle = MakePlayer();
  playing->PlayOneShot(bell);
  // Forgets the one-shot itself, leaving only what deactivation causes.
  output.heard.clear();

  playing->sceneObject().SetActive(false);
  idle->sceneObject().SetActive(false);  // a free pool player: nothing to silence
  ASSERT_EQ(output.Kinds(), (std::vector<std::string>{"stop"}));
  EXPECT_EQ(output.heard[0].source, playing->id());

  const ObjectId id = idle->id();
  // The idle player was already disabled and had played nothing, so its destruction adds a
  // "destroyed" call but no second stop.
  Destroy(&idle->sceneObject());
  world.Step();
  ASSERT_EQ(output.Kinds(), (std::vector<std::string>{"stop", "destroyed"}));
  EXPECT_EQ(output.heard[1].source, id);
}

// Covers both reasons for refusal: no clip, then an inactive object. Deactivating the player is
// silent as well, since it never started anything.
TEST_F(AudioOutputTest, RefusedPlaysReachNoOutput) {
  AudioSource* player = MakePlayer();
  player->Play();  // no clip
  player->SetClip(bell);
  player->sceneObject().SetActive(false);
  player->Play();
  player->PlayOneShot(bell);
  EXPECT_TRUE(output.heard.empty());
}

// SFX at -6 dB gives 0.5012; Master at -20 dB takes that to 0.05012; SFX at 0 dB leaves Master's
// 0.1; clearing SFX returns it to -6 dB and 0.05012. Exposing Master at its current volume,
// repeating -20 dB and passing NaN add no calls, which leaves four.
TEST_F(AudioOutputTest, GroupVolumeChangesCarryTheNewGain) {
  const auto mixer = AudioMixer::Create("Main");
  ASSERT_TRUE(mixer->ExposeVolume("SFXVolume", mixer->AddGroup("SFX"), -6.0f));
  ASSERT_TRUE(mixer->ExposeVolume("MasterVolume", mixer->master()));  // at 0 dB already
  ASSERT_TRUE(mixer->SetFloat("MasterVolume", -20.0f));
  ASSERT_TRUE(mixer->SetFloat("MasterVolume", -20.0f));
  ASSERT_TRUE(mixer->SetFloat("SFXVolume", 0.0f));
  ASSERT_TRUE(mixer->ClearFloat("SFXVolume"));
  EXPECT_FALSE(mixer->SetFloat("SFXVolume", std::nanf("")));
  ASSERT_EQ(output.Kinds(), (std::vector<std::string>(4, "mixer")));
  const float expectedGains[] = {0.5012f, 0.05012f, 0.1f, 0.05012f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(output.heard[i].volume, expectedGains[i], 1e-4f) << i;
}

// The recorder still exists but is no longer installed, so both the play and the volume change
// must pass it by.
TEST(AudioOutputInstallTest, NothingIsToldOnceTheOutputIsRemoved) {
  HeadlessWorld world;
  RecordingOutput output;
  AudioOutput::Install(nullptr);
  AudioSource* player = SceneObject::Create("Player")->AddComponent<AudioSource>();
  player->PlayOneShot(AudioClip::Create("Bell", 0.5f));
  player->SetVolume(0.2f);
  EXPECT_TRUE(output.heard.empty());
}

}  // namespace
}  // namespace engine
