#include "game/settings/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/testing/alloc_counter.h"
#include "engine/time/game_time.h"
#include "game/common/task_host.h"
#include "game/settings/game_audio_mixer.h"

namespace Velmor::Sound {
namespace {

using engine::AudioLog;
using engine::LogLevel;

// Every registered clip gets this one length, so the tests can work out when a player should be
// free again: at 0.5 s after its effect started.
constexpr float kClipLength = 0.5f;

// The authored "Sound Settings" with every clip it names loaded, on a mixer with the groups the
// templates route to.
class SoundManagerTest : public testing::Test {
 public:
  // Public and static because the host test below is a plain TEST that builds its own world for
  // each case and calls this without a fixture object. A failed ASSERT_TRUE returns from this
  // function only; when SetUp is the caller, gtest then skips the test body.
  static void LoadSettingsAndMixer() {
    engine::Resources::SetRoot(LUMARITH_ASSETS_DIR);
    const auto settings = engine::Resources::Load<SoundSettings>(SoundSettings::kAssetName);
    ASSERT_TRUE(settings);
    for (const std::string& name : settings->clips) Load(name);
    Load(settings->musicSourceTemplate.clip);
    const auto mixer = engine::AudioMixer::Create("Lumarith");
    mixer->AddGroup(settings->musicSourceTemplate.mixerGroup);
    mixer->AddGroup(settings->sfxSourceTemplate.mixerGroup);
    GameAudioMixer::Set(mixer);
  }

  // The pool holds idle and busy players alike, so its size says nothing about what is playing. A
  // busy player is told by its scene object being switched on.
  static int ActivePlayers() {
    const auto& pool = SoundManager::sfxAudioSourcePool();
    return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const auto& player) {
      return player->sceneObject().activeSelf();
    }));
  }

 protected:
  void SetUp() override { LoadSettingsAndMixer(); }

  static void Load(const std::string& name) {
    engine::AudioClipLibrary::Register(engine::AudioClip::Create(name, kClipLength));
  }

  // A member, so it exists before SetUp loads anything, and gtest builds a new one with the
  // fixture for each test.
  engine::HeadlessWorld world_;
};

TEST_F(SoundManagerTest, InitFillsThePoolAndStartsTheMusicAQuarterSecondLater) {
  engine::LogCapture log;
  // Read before Init with no frame stepped in between, so the music's start time can be compared
  // with exactly this moment plus 0.25 s.
  const double initTime = engine::Time::unscaledTime();
  SoundManager::Init();
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);

  ASSERT_NE(SoundManager::sceneObject(), nullptr);
  EXPECT_EQ(SoundManager::sceneObject()->name(), "Audio Sources");
  EXPECT_EQ(SoundManager::sfxAudioSourcePool().size(), 20u);
  EXPECT_EQ(ActivePlayers(), 0);
  EXPECT_EQ(SoundManager::clips().size(), SoundManager::soundSettings().clips.size());
  ASSERT_NE(SoundManager::DefaultUIButtonClip(), nullptr);
  EXPECT_EQ(SoundManager::DefaultUIButtonClip()->name(),
            SoundManager::soundSettings().defaultUIButtonClip);

  const engine::AudioSource* music = SoundManager::musicAudioSource();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->sceneObject().parent(), SoundManager::sceneObject());
  EXPECT_EQ(music->outputAudioMixerGroup()->name(), "Music");
  // No frame has run since Init, yet the log already has the music: an entry is made when the clip
  // is scheduled, with a start time that still lies ahead.
  const engine::PlayedSound* played = AudioLog::Last();
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(played->clipName(), SoundManager::soundSettings().musicSourceTemplate.clip);
  EXPECT_FALSE(played->oneShot);
  EXPECT_DOUBLE_EQ(played->startTime, initTime + 0.25);
}

TEST_F(SoundManagerTest, AnEffectPlaysOnceAtItsVolumeAndFreesItsPlayerAfterItsLength) {
  SoundManager::Init();
  struct Case {
    const char* name;
    float volume;
  };
  const Case cases[] = {{SoundManager::BlockErrorSFX, 0.75f},
                        {SoundManager::TreasureChestSFX, 0.25f},
                        {SoundManager::GameWonSFX, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundManager::PlaySFX(c.name, c.volume);
    const engine::PlayedSound* played = AudioLog::Last();
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->clipName(), c.name);
    EXPECT_FLOAT_EQ(played->volume, c.volume);
    EXPECT_TRUE(played->oneShot);
    EXPECT_EQ(played->source->outputAudioMixerGroup()->name(), "SFX");
    EXPECT_EQ(ActivePlayers(), 1);
    // Half the length, 0.25 s, leaves the player busy. The next run brings the total to 0.75 s,
    // past the 0.5 s clip, so the player must be back before the next case expects exactly one
    // active again.
    world_.RunFor(kClipLength * 0.5f);
    EXPECT_EQ(ActivePlayers(), 1);
    world_.RunFor(kClipLength);
    EXPECT_EQ(ActivePlayers(), 0);
  }
  EXPECT_EQ(SoundManager::sfxAudioSourcePool().size(), 20u);
}

TEST_F(SoundManagerTest, MoreOverlappingEffectsThanPlayersGrowThePoolForGood) {
  SoundManager::Init();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // All 21 calls come without a frame between them, so none of the 20 players can free itself
    // and the last call needs a new one. The second round finds 21 idle players and must not grow
    // the pool further, which makes 2 * 21 = 42 plays in the log.
    for (int i = 0; i < 21; ++i) SoundManager::PlaySFX(SoundManager::CubeSelectedSFX);
    EXPECT_EQ(SoundManager::sfxAudioSourcePool().size(), 21u);
    EXPECT_EQ(ActivePlayers(), 21);
    world_.RunFor(kClipLength * 2);
    EXPECT_EQ(ActivePlayers(), 0);
    EXPECT_EQ(SoundManager::sfxAudioSourcePool().size(), 21u);
  }
  EXPECT_EQ(AudioLog::Count(SoundManager::CubeSelectedSFX), 42u);
}

TEST_F(SoundManagerTest, EffectsMakeNoAllocationOnceThePoolIsFilled) {
  SoundManager::Init();
  // A world's first frame makes what its frames use (the tween pools, once any earlier test of
  // the process has run a tween): that is the world's cost, the same before any effect, so the
  // count starts after it whatever ran before.
  world_.Step();
  const engine::AllocationCounter allocations;
  // At 60 frames a second, 20 plays one frame apart take about 0.33 s, less than the 0.5 s clip.
  // No player is free again before the last play, so the loop goes through the whole pool without
  // making it grow, which would allocate.
  for (int i = 0; i < SoundManager::sfxPoolSize; ++i) {
    SoundManager::PlaySFX(SoundManager::CubesMatchSFX);
    world_.Step();
  }
  world_.RunFor(kClipLength * 2);
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_EQ(ActivePlayers(), 0);
}

// A player comes back whatever became of the shared task host: there never was one, it was
// switched off, or it went.
TEST(SoundManagerHostTest, PlayersReturnToThePoolWithoutTheTaskHost) {
  struct Case {
    const char* name;
    std::function<void(engine::SceneObject&)> doToHost;
  };
  const Case cases[] = {
      {"no host", [](engine::SceneObject& host) { engine::World::Destroy(&host); }},
      {"host switched off", [](engine::SceneObject& host) { host.SetActive(false); }},
      {"host kept", [](engine::SceneObject&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::HeadlessWorld world;
    SoundManagerTest::LoadSettingsAndMixer();
    engine::SceneObject* host = engine::SceneObject::Create("Task Host");
    host->AddComponent<TaskHost>();
    c.doToHost(*host);
    // The host is changed and a frame is run before Init, so the manager starts with the host
    // already gone, off or in place.
    world.Step();
    SoundManager::Init();
    // Several rounds, because a player that failed to come back would stay active and show up in
    // the count after its round.
    for (int round = 0; round < 3; ++round) {
      SoundManager::PlaySFX(SoundManager::CubeSelectedSFX);
      world.RunFor(kClipLength * 2);
      EXPECT_EQ(SoundManagerTest::ActivePlayers(), 0) << "round " << round;
    }
    EXPECT_EQ(SoundManager::sfxAudioSourcePool().size(), 20u);
  }
}

TEST_F(SoundManagerTest, AnUnknownNameIsLoggedAndPlaysNothing) {
  SoundManager::Init();
  // Init has already logged the music, so the log is compared with its size at this point rather
  // than with zero.
  const std::size_t playedBefore = AudioLog::entries().size();
  engine::LogCapture log;
  SoundManager::PlaySFX("Kazoo");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "DBug: Kazoo clip not found"));
  EXPECT_EQ(AudioLog::entries().size(), playedBefore);
  EXPECT_EQ(ActivePlayers(), 0);
  EXPECT_EQ(SoundManager::sfxAudioSourcePool().size(), 20u);
}

TEST_F(SoundManagerTest, AClipListedTwiceIsLoggedAndKeptOnce) {
  // A copy, so that the shortened clip list does not change the loaded asset. Its three entries
  // hold two distinct names, hence the two clips expected below.
  SoundSettings settings = *engine::Resources::Load<SoundSettings>(SoundSettings::kAssetName);
  settings.clips = {SoundManager::HiScoreSFX, SoundManager::HiScoreSFX, SoundManager::GameLostSFX};
  SoundManager::SetSoundSettings(settings);
  engine::LogCapture log;
  SoundManager::SetupClipsDictionary();
  EXPECT_TRUE(log.Contains(LogLevel::Error, SoundManager::HiScoreSFX));
  EXPECT_EQ(SoundManager::clips().size(), 2u);
  EXPECT_TRUE(SoundManager::clips().contains(SoundManager::GameLostSFX));
}

}  // namespace
}  // namespace Velmor::Sound
