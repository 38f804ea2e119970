/*
 * Runs players in a headless world, stepping its clock by fixed frames, and checks how long they
 * report playing and what AudioLog recorded. Each test builds its world before touching players,
 * the log or the clip library, and the exact counts rely on those starting out empty. Beyond
 * timing, the tests cover looping, overlapping one-shots, refusals with their warnings, mixer
 * routing through templates, and lookup of clips by name.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Passed to the worlds whose timing is measured, so that a number of frames converts to seconds.
constexpr float kFrame = HeadlessWorld::kDefaultFrameTime;

AudioSource* MakePlayer(const char* name = "Player") {
  return SceneObject::Create(name)->AddComponent<AudioSource>();
}

// Frames stepped until `source` falls silent; gives up after a minute of them.
int FramesUntilSilent(HeadlessWorld& world, const AudioSource& source) {
  // The cap turns a player that never falls silent into a failed expectation instead of a hang.
  int frames = 0;
  while (source.isPlaying() && frames < 3600) {
    world.Step();
    ++frames;
  }
  return frames;
}

// The expected time is the delay plus length divided by pitch.
struct LengthCase {
  float length;
  float pitch;
  float delay;
  float expectedSeconds;
};

class AudioSourceLengthTest : public testing::TestWithParam<LengthCase> {};

// Covers plain, faster, slower and delayed playback: 2 seconds at pitch 2 last 1 second, 1 second
// at pitch 0.5 lasts 2, and 0.5 seconds after a 0.25 delay end at 0.75.
TEST_P(AudioSourceLengthTest, PlaysForTheClipsLengthThenStops) {
  const LengthCase c = GetParam();
  HeadlessWorld world(kFrame);
  world.Steps(7);  // timing runs from the call, not from the start
  AudioSource* player = MakePlayer();
  player->SetClip(AudioClip::Create("Bell", c.length));
  player->SetPitch(c.pitch);
  player->PlayDelayed(c.delay);
  // Must already hold before the first step, even in the delayed case where nothing sounds yet.
  EXPECT_TRUE(player->isPlaying());
  const int frames = FramesUntilSilent(world, *player);
  // Silence is only noticed at a frame boundary, so the count may be off by a frame, with half a
  // frame more for rounding.
  EXPECT_NEAR(frames * kFrame, c.expectedSeconds, 1.5f * kFrame);
  EXPECT_EQ(player->time(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Audio, AudioSourceLengthTest,
                         testing::Values(LengthCase{0.5f, 1.0f, 0.0f, 0.5f},
                                         LengthCase{2.0f, 2.0f, 0.0f, 1.0f},
                                         LengthCase{1.0f, 0.5f, 0.0f, 2.0f},
                                         LengthCase{0.5f, 1.0f, 0.25f, 0.75f}));

TEST(AudioSourceTest, LoopingPlaysUntilStoppedOrDeactivated) {
  HeadlessWorld world(kFrame);
  AudioSource* music = MakePlayer("Music");
  music->SetClip(AudioClip::Create("Theme", 1.0f));
  music->SetLoop(true);
  music->Play();
  world.RunFor(2.5f);
  EXPECT_TRUE(music->isPlaying());
  // Two whole loops of the 1 second clip have passed, leaving 0.5 seconds into the third.
  EXPECT_NEAR(music->time(), 0.5f, 2 * kFrame);
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  music->Play();
  // Played again first, so that deactivation is what silences it here and not the earlier Stop.
  music->sceneObject().SetActive(false);
  EXPECT_FALSE(music->isPlaying());
}

// The log holds the effective volume: 0.5 × 0.25 = 0.125 for the first sound, and 0.5 × the
// default scale of 1 for the second. The listener must hear the same values in the same order.
TEST(AudioSourceTest, OneShotsOverlapAndAreRecordedWithTheirVolume) {
  HeadlessWorld world(kFrame);
  std::vector<float> heard;
  // The subscription is kept in a local so that it lasts for the whole test.
  const Subscription listening =
      AudioLog::Played().Add([&heard](const PlayedSound& s) { heard.push_back(s.volume); });
  AudioSource* player = MakePlayer();
  player->SetVolume(0.5f);
  const auto bell = AudioClip::Create("Bell", 0.5f);
  const auto zing = AudioClip::Create("Zing", 1.0f);

  player->PlayOneShot(zing, 0.25f);
  player->PlayOneShot(bell);
  ASSERT_EQ(AudioLog::entries().size(), 2u);
  const PlayedSound& first = AudioLog::entries()[0];
  EXPECT_EQ(first.clipName(), "Zing");
  EXPECT_FLOAT_EQ(first.volume, 0.125f);
  EXPECT_TRUE(first.oneShot);
  EXPECT_EQ(first.source.Get(), player);
  EXPECT_EQ(AudioLog::Last()->clipName(), "Bell");
  EXPECT_EQ(heard, (std::vector<float>{0.125f, 0.5f}));

  // Both started together, so the 1 second Zing decides when the player falls silent, not the 0.5
  // second Bell.
  EXPECT_NEAR(FramesUntilSilent(world, *player) * kFrame, 1.0f, 1.5f * kFrame);  // the longer
  player->PlayOneShot(bell);
  // The log is a history: the Bell that has ended still counts beside the new one.
  EXPECT_EQ(AudioLog::Count("Bell"), 2u);
}

// The clip is set, so inactivity is the only reason left to refuse. Play and PlayOneShot must each
// warn once and leave the log empty.
TEST(AudioSourceTest, InactivePlayerPlaysNothingAndSaysWhy) {
  HeadlessWorld world;
  LogCapture log;
  AudioSource* player = MakePlayer();
  player->SetClip(AudioClip::Create("Bell", 0.5f));
  player->sceneObject().SetActive(false);
  player->Play();
  player->PlayOneShot(player->clip());
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(AudioLog::entries().empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(AudioSourceTest, PlayersMadeFromATemplateRouteToTheirMixerGroup) {
  HeadlessWorld world;
  const auto mixer = AudioMixer::Create("Main");
  const auto sfx = mixer->AddGroup("SFX");
  // The factory captures the group handle, so the mixer stays alive as long as the template holds
  // the function.
  Resources::RegisterTemplate("SFX Player", [sfx](SceneObject* parent) {
    SceneObject* o = SceneObject::Create("SFX Player", parent);
    o->AddComponent<AudioSource>()->SetOutputAudioMixerGroup(sfx);
    return o;
  });
  AudioClipLibrary::Register(AudioClip::Create("Hover", 0.8f));

  SceneObject* holder = SceneObject::Create("Audio Sources");
  AudioSource* a = Resources::Instantiate("SFX Player", holder)->GetComponent<AudioSource>();
  AudioSource* b = Resources::Instantiate("SFX Player", holder)->GetComponent<AudioSource>();
  ASSERT_TRUE(a && b);
  // Shows that the handle set inside the factory leads back to this very mixer, not to a copy.
  EXPECT_EQ(&b->outputAudioMixerGroup()->audioMixer(), mixer.get());
  a->PlayOneShot(AudioClipLibrary::Find("Hover"), 0.25f);
  b->PlayOneShot(AudioClipLibrary::Find("Hover"));
  EXPECT_EQ(AudioLog::Count("Hover"), 2u);
  // Both players share clip and group, so only the source tells their two log entries apart.
  EXPECT_EQ(AudioLog::entries()[0].source.Get(), a);
  EXPECT_EQ(AudioLog::entries()[1].source.Get(), b);
}

// The second Lose takes the first one's place: the length found is 2 and the count stays 1. A name
// never registered gives null.
TEST(AudioClipLibraryTest, FindsByNameAndReplacesOnReregistration) {
  HeadlessWorld world;
  AudioClipLibrary::Register(AudioClip::Create("Lose", 1.0f));
  AudioClipLibrary::Register(AudioClip::Create("Lose", 2.0f));
  ASSERT_NE(AudioClipLibrary::Find("Lose"), nullptr);
  EXPECT_EQ(AudioClipLibrary::Find("Lose")->length(), 2.0f);
  EXPECT_EQ(AudioClipLibrary::Find("Success"), nullptr);
  EXPECT_EQ(AudioClipLibrary::Count(), 1u);
}

}  // namespace
}  // namespace engine
