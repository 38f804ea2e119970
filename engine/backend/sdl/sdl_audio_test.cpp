/*
 * Runs the sound device end to end on SDL's dummy driver and checks what reaches it. Clips come
 * from small generated WAV files or the shipped assets; players in a World play them, and the
 * calls on AudioSource and AudioMixer arrive at the SdlAudio as private overrides, so the checks
 * read back its channels, device volumes and limiter meters. One fixture opens the device before
 * the test body, the other leaves that to the test so the waiting start can be taken step by step.
 * Nothing runs Update in the background: a test that needs delayed plays started or ended channels
 * freed calls it itself.
 */
#include "engine/backend/sdl/sdl_audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/testing/temp_folder.h"

namespace engine::sdl {
namespace {

// Sixteen of these frames make about 0.267 s, just past the 0.25 s delay that the music tests ask
// for.
constexpr float kFrame = 1.0f / 60.0f;
// One step of the device's volume (0 … 128).
constexpr float kVolumeStep = 1.0f / 128.0f;

// A 16-bit PCM WAV of a soft sine, `seconds` long.
void WriteWav(const std::filesystem::path& path, int rate, int channels, double seconds) {
  // Rounded rather than cut, so a product such as 0.1 * 22050 that lands a hair under 2205 does
  // not lose a frame.
  const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
  // Two bytes a sample: 1.25 s of 48 kHz stereo is 60000 frames, so 240000 bytes.
  const std::uint32_t dataBytes = frames * 2u * static_cast<std::uint32_t>(channels);
  std::ofstream out(path, std::ios::binary);
  // Copies the integer's own bytes, which are the little-endian fields WAV wants when the host is
  // little-endian.
  auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk with its
  // header and 8 for the data chunk's header make the 36.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  // Format 1 is plain PCM; the fields after it must keep this order, as a reader finds them by
  // offset.
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * channels * 2));
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (std::uint32_t i = 0; i < frames; ++i) {
    // The peak of 8000 is about a quarter of the 16-bit range. The phase moves by frame, not by
    // time, so the pitch follows the rate: a cycle is about 126 frames, near 175 Hz at 22050 Hz.
    const auto sample = static_cast<std::int16_t>(8000.0 * std::sin(i * 0.05));
    for (int c = 0; c < channels; ++c) u16(static_cast<std::uint16_t>(sample));
  }
}

// The length a WAV file's header gives.
double WavSeconds(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  char id[4];
  std::uint32_t size = 0;
  // Skips "RIFF", the size and "WAVE", 12 bytes in all, to stand at the first chunk.
  in.seekg(12);
  std::uint32_t byteRate = 0;
  // Walks chunk by chunk; a file that ends before a data chunk, or cannot be opened, falls out of
  // the loop and gives 0.
  while (in.read(id, 4) && in.read(reinterpret_cast<char*>(&size), 4)) {
    const std::string chunk(id, 4);
    if (chunk == "fmt ") {
      std::vector<char> fmt(size);
      in.read(fmt.data(), size);
      // The byte rate follows the format tag (2 bytes), the channel count (2) and the sample rate
      // (4), hence offset 8.
      byteRate = *reinterpret_cast<const std::uint32_t*>(fmt.data() + 8);
    } else if (chunk == "data") {
      // The samples need not be read: 22050 data bytes at 44100 bytes a second are 0.5 s. The
      // format chunk has to come first, otherwise the byte rate is still 0 and so is the result.
      return byteRate ? double(size) / byteRate : 0.0;
    } else {
      // Chunks start on even offsets, so a body of 5 bytes takes up 6.
      in.seekg(size + (size & 1u), std::ios::cur);
    }
  }
  return 0.0;
}

// Waits, a few milliseconds at a time, until `done` holds or ten seconds have passed: the
// dummy device plays in real time.
bool WaitFor(const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    // The time is looked at only after `done` has failed, so a condition that already holds passes
    // at once. `done` runs on every turn, which lets callers put Update inside it.
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The device is open for the whole test body. A failed assertion in SetUp makes googletest skip
// the body, so tests can rely on that.
class SdlAudioTest : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card needed, and none is heard
    std::string error;
    ASSERT_TRUE(audio.Open(&error)) << error;
  }

  // The group may be null: the player then goes straight out, with no mixer gain on its volume.
  AudioSource* MakePlayer(const std::shared_ptr<AudioMixerGroup>& group) {
    auto* player = SceneObject::Create("Player")->AddComponent<AudioSource>();
    player->SetOutputAudioMixerGroup(group);
    return player;
  }

  // A clip named `name` of `seconds`, loaded through the device.
  std::shared_ptr<const AudioClip> LoadTone(const std::string& name, double seconds) {
    // Written at 22050 Hz, not the device's 44100 Hz, so loading a tone also goes through the rate
    // conversion.
    WriteWav(folder.path() / (name + ".wav"), 22050, 1, seconds);
    const std::string names[] = {name};
    // An EXPECT because googletest's ASSERT macros cannot be used in a function that returns a
    // value; the test goes on with whatever Find returns.
    EXPECT_EQ(audio.LoadClips(folder.path(), names), 1);
    return AudioClipLibrary::Find(name);
  }

  // The order matters: making the World resets the clip library, so it comes before any loading.
  // Members are destroyed in reverse, so the device closes before the folder and the World go.
  World world;
  TempFolder folder{"lumarith-sdl-audio"};
  SdlAudio audio;
  std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("Main");
};

TEST_F(SdlAudioTest, ClipsLoadWithTheirLengthAndEachBadFileIsOneLine) {
  WriteWav(folder.path() / "Tick.wav", 22050, 1, 0.5);
  WriteWav(folder.path() / "Chord.wav", 48000, 2, 1.25);
  std::ofstream(folder.path() / "Broken.wav") << "not a sound at all";
  // Its length of 1 s differs from the file's 0.5 s, so the length check below shows that loading
  // replaced it.
  AudioClipLibrary::Register(AudioClip::Create("Tick", 1.0f));  // a silent stand-in
  // Two of the seven load. "Broken", "Missing" and the name with a path in it give one error each;
  // the second "Tick" and the empty name add neither a clip nor a line.
  const std::string names[] = {"Tick", "Chord", "Broken", "Missing", "../Tick", "Tick", ""};

  LogCapture log;
  EXPECT_EQ(audio.LoadClips(folder.path(), names), 2);
  ASSERT_NE(AudioClipLibrary::Find("Tick"), nullptr);
  EXPECT_NEAR(AudioClipLibrary::Find("Tick")->length(), 0.5f, 0.002f);
  EXPECT_NE(AudioClipLibrary::Find("Tick")->samples(), nullptr);
  EXPECT_NEAR(AudioClipLibrary::Find("Chord")->length(), 1.25f, 0.002f);
  EXPECT_EQ(AudioClipLibrary::Find("Broken"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  for (const char* name : {"'Broken'", "'Missing'", "'../Tick'"})
    EXPECT_TRUE(log.Contains(LogLevel::Error, name)) << name;
}

// An effect is decoded once into the least the mix needs: 16-bit samples at the device's rate
// in its own channel count, whatever rate the file has.
TEST_F(SdlAudioTest, AnEffectIsHeldAsSixteenBitSamplesAtTheDevicesRate) {
  const auto clip = LoadTone("Tone", 1.0);  // mono, 22.05 kHz
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 1.0f, 1e-3f);
  // One second at 44.1 kHz, one channel, two bytes a sample; float stereo would be four times.
  EXPECT_NEAR(static_cast<double>(audio.effectBytes()), 44100.0 * 2, 64.0);

  WriteWav(folder.path() / "Wide.wav", 44100, 2, 0.5);
  const std::string names[] = {"Wide"};
  ASSERT_EQ(audio.LoadClips(folder.path(), names), 1);
  // The first tone is still held, so the sizes add up: 88200 bytes, plus 22050 stereo frames of 4
  // bytes, another 88200. The 64 bytes of slack leave room for a few frames more or less from the
  // rate conversion.
  EXPECT_NEAR(static_cast<double>(audio.effectBytes()), 44100.0 * 2 + 22050.0 * 4, 64.0);
}

TEST_F(SdlAudioTest, AOneShotPlaysOnTheDeviceUntilItEnds) {
  const auto tick = LoadTone("Tick", 0.1);
  AudioSource* player = MakePlayer(mixer->AddGroup("SFX"));
  player->SetVolume(0.5f);
  // The scale multiplies the player's volume: this sound plays at 0.5 * 0.5 = 0.25, the next at
  // 0.5. DeviceVolumeOf reports the first one, hence 0.25 below.
  player->PlayOneShot(tick, 0.5f);
  player->PlayOneShot(tick);
  EXPECT_EQ(audio.ChannelsOf(player->id()), 2);
  EXPECT_EQ(audio.soundingChannels(), 2);
  ASSERT_TRUE(audio.DeviceVolumeOf(player->id()));
  EXPECT_NEAR(*audio.DeviceVolumeOf(player->id()), 0.25f, kVolumeStep);
  EXPECT_EQ(AudioLog::Count("Tick"), 2u);  // the model records it as it does headless

  // The World is not ticked here: the sounds end on the device's own clock, and Update then frees
  // their channels.
  ASSERT_TRUE(WaitFor([&] {
    audio.Update();
    return audio.ChannelsOf(player->id()) == 0;
  }));
  EXPECT_EQ(audio.soundingChannels(), 0);
}

TEST_F(SdlAudioTest, WhenEveryChannelIsBusyTheOldestSoundGivesWay) {
  const auto hum = LoadTone("Hum", 5.0);
  std::vector<AudioSource*> players;
  // Four plays more than there are channels, each from its own player, so the four oldest are
  // pushed out and it can be told whose sound went. At 5 s the tone does not end by itself during
  // the test.
  for (int i = 0; i < SdlAudio::kChannels + 4; ++i) {
    players.push_back(MakePlayer(nullptr));
    players.back()->PlayOneShot(hum);
  }
  EXPECT_EQ(audio.soundingChannels(), SdlAudio::kChannels);
  EXPECT_EQ(audio.ChannelsOf(players.front()->id()), 0);
  EXPECT_EQ(audio.ChannelsOf(players.back()->id()), 1);
}

TEST_F(SdlAudioTest, DeactivatingAPlayerSilencesItsSounds) {
  const auto hum = LoadTone("Hum", 5.0);
  AudioSource* player = MakePlayer(nullptr);
  player->SetClip(hum);
  player->SetLoop(true);
  player->Play();
  player->PlayOneShot(hum);
  EXPECT_EQ(audio.ChannelsOf(player->id()), 2);
  player->sceneObject().SetActive(false);
  // Falls to zero at once because a stopped channel forgets its source, while the sound itself may
  // still be fading; that is why the sounding count has to be waited for.
  EXPECT_EQ(audio.ChannelsOf(player->id()), 0);
  EXPECT_TRUE(WaitFor([&] { return audio.soundingChannels() == 0; }));  // after a short fade
}

// The expected volume is player volume * scale * 10^(sfx/20) * 10^(master/20), held to 1 at most.
// Two groups at -6.0206 dB halve it twice, to 0.25.
struct GroupVolumeCase {
  float sfxDecibels;
  float masterDecibels;
  float playerVolume;
  float volumeScale;
  float expectedVolume;
};

class SdlAudioGroupVolumeTest : public SdlAudioTest,
                                public testing::WithParamInterface<GroupVolumeCase> {};

TEST_P(SdlAudioGroupVolumeTest, GroupDecibelsBecomeTheChannelsLinearVolume) {
  const GroupVolumeCase c = GetParam();
  const auto sfx = mixer->AddGroup("SFX");
  ASSERT_TRUE(mixer->ExposeVolume("SFXVolume", sfx));
  ASSERT_TRUE(mixer->ExposeVolume("MasterVolume", mixer->master()));
  const auto tone = LoadTone("Tone", 5.0);
  AudioSource* player = MakePlayer(sfx);
  player->SetVolume(c.playerVolume);

  // Set before the sound starts, and changed while it plays.
  mixer->SetFloat("SFXVolume", c.sfxDecibels);
  mixer->SetFloat("MasterVolume", c.masterDecibels);
  player->PlayOneShot(tone, c.volumeScale);
  ASSERT_TRUE(audio.DeviceVolumeOf(player->id()));
  EXPECT_NEAR(*audio.DeviceVolumeOf(player->id()), c.expectedVolume, kVolumeStep);
  // Clearing puts the groups back to a gain of 1 while the tone is sounding. The new volume is
  // read with no Update in between, so the change must reach the channel by itself.
  mixer->ClearFloat("SFXVolume");
  mixer->ClearFloat("MasterVolume");
  EXPECT_NEAR(*audio.DeviceVolumeOf(player->id()), std::min(1.0f, c.playerVolume * c.volumeScale),
              kVolumeStep);
}

// The last case asks for 0.8 at +12 dB, about 3.2, and expects full volume. At -80 dB the gain is
// 0.0001, far less than one device step, so 0 is expected.
INSTANTIATE_TEST_SUITE_P(SdlAudio, SdlAudioGroupVolumeTest,
                         testing::Values(GroupVolumeCase{0.0f, 0.0f, 1.0f, 1.0f, 1.0f},
                                         GroupVolumeCase{-6.0206f, 0.0f, 1.0f, 1.0f, 0.5f},
                                         GroupVolumeCase{-20.0f, 0.0f, 1.0f, 1.0f, 0.1f},
                                         GroupVolumeCase{-6.0206f, -6.0206f, 1.0f, 1.0f, 0.25f},
                                         GroupVolumeCase{0.0f, 0.0f, 0.5f, 0.5f, 0.25f},
                                         GroupVolumeCase{-80.0f, 0.0f, 1.0f, 1.0f, 0.0f},
                                         GroupVolumeCase{12.0f, 0.0f, 0.8f, 1.0f, 1.0f}));

// Only the fields these tests need from the sound settings; Visit ties each JSON key to its
// member, so the strings must match the keys in the file.
struct SoundSettingsNames {
  struct Template {
    std::string clip;
    template <class V>
    void Visit(V& v) {
      v("clip", clip);
    }
  };
  Template musicSourceTemplate;
  std::vector<std::string> clips;
  std::string defaultUIButtonClip;
  template <class V>
  void Visit(V& v) {
    v("musicSourceTemplate", musicSourceTemplate);
    v("clips", clips);
    v("defaultUIButtonClip", defaultUIButtonClip);
  }
};

TEST_F(SdlAudioTest, EveryClipTheSoundSettingsNameLoadsFromTheAssets) {
  const std::filesystem::path assets = LUMARITH_ASSETS_DIR;
  std::ifstream in(assets / "Settings" / "Sound Settings.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto settings = Json::Read<SoundSettingsNames>(text);
  std::vector<std::string> names = settings.clips;
  // Added to the copy only: the loop below reads a `.wav` header for every name in settings.clips,
  // and the music is checked apart from it.
  names.push_back(settings.musicSourceTemplate.clip);
  // Guards against settings that read as empty, with which the loops below would pass without
  // checking anything.
  ASSERT_GT(names.size(), 10u);

  LogCapture log;
  // LoadClips counts different clips, so this equality also requires that no name is listed twice.
  EXPECT_EQ(audio.LoadClips(assets / "sounds", names), static_cast<int>(names.size()));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  for (const std::string& name : settings.clips) {
    const auto clip = AudioClipLibrary::Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_NEAR(clip->length(), WavSeconds(assets / "sounds" / (name + ".wav")), 0.002) << name;
  }
  ASSERT_NE(AudioClipLibrary::Find(settings.defaultUIButtonClip), nullptr);
  const auto music = AudioClipLibrary::Find(settings.musicSourceTemplate.clip);
  ASSERT_NE(music, nullptr);
  EXPECT_GE(music->length(), 30.0f);
  EXPECT_LE(music->length(), 60.0f);
}

// Busy moments of play, sounded with the game's own effects all starting in one frame: the mix
// of a match or two comes near full scale (how near depends on how the sounds fall against the
// device's buffers), a pile-up of every effect passes it by about 9 dB; what reaches the device
// stays under -1 dBFS either way.
struct PileUpCase {
  // Also becomes the end of the test's name, where googletest accepts only letters, digits and
  // underscores.
  const char* name;
  std::vector<std::string> effects;  // empty: every effect of the sound settings
  // When false the input peak is simply not checked; such a case may still pass full scale.
  bool passesFullScale;
  // googletest finds this when it prints a parameter, so a failure shows the case's name instead
  // of the struct's raw bytes.
  friend void PrintTo(const PileUpCase& c, std::ostream* out) { *out << c.name; }
};

class SdlAudioPileUpTest : public SdlAudioTest, public testing::WithParamInterface<PileUpCase> {};

TEST_P(SdlAudioPileUpTest, OverlappingEffectsPeakUnderMinusOneDbfs) {
  const PileUpCase& c = GetParam();
  const std::filesystem::path assets = LUMARITH_ASSETS_DIR;
  std::ifstream in(assets / "Settings" / "Sound Settings.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto settings = Json::Read<SoundSettingsNames>(text);
  ASSERT_EQ(audio.LoadClips(assets / "sounds", settings.clips),
            static_cast<int>(settings.clips.size()));
  const auto sfx = mixer->AddGroup("SFX");
  std::vector<std::string> effects = c.effects;
  if (effects.empty()) {
    effects = settings.clips;
    // Three more of the match sound on top of every effect, to push the sum well past full scale.
    for (int i = 0; i < 3; ++i) effects.push_back("Magic Game Bell Item Touch 4");
  }

  // The meters hold peaks, so they are cleared before the first play and read only once every
  // sound has ended.
  audio.mixLimiter().ResetMeters();
  for (const std::string& name : effects) {
    ASSERT_NE(AudioClipLibrary::Find(name), nullptr) << name;
    // A player each and no waiting in between, so the effects overlap from their start.
    MakePlayer(sfx)->PlayOneShot(AudioClipLibrary::Find(name));
  }
  ASSERT_TRUE(WaitFor([&] {
    audio.Update();
    return audio.soundingChannels() == 0;
  }));
  const PeakLimiter& limiter = audio.mixLimiter();
  if (c.passesFullScale) {
    // Above 1.0 is possible because the float mix keeps its overshoot; without it the limiter
    // would have nothing to hold back.
    EXPECT_GT(limiter.inputPeak(), 1.0f) << "the pile-up is no test";
  }
  // -1 dBFS is about 0.891 and the limiter's ceiling of -1.2 dB about 0.871, so there is a small
  // margin between them.
  EXPECT_LE(limiter.outputPeak(), PeakLimiter::FromDecibels(-1.0f));
  std::printf("%s, %zu effects: the mix peaks at %+.2f dBFS, %+.2f dBFS after the limiter\n",
              c.name, effects.size(), double(PeakLimiter::ToDecibels(limiter.inputPeak())),
              double(PeakLimiter::ToDecibels(limiter.outputPeak())));
}

INSTANTIATE_TEST_SUITE_P(
    SdlAudio, SdlAudioPileUpTest,
    testing::Values(
        // A match with its combo and its collection bonus, tapped on a button's click.
        PileUpCase{"AMatchWithItsComboAndBonus",
                   {"Magic Game Bell Item Touch 4", "Magic RPG Game Buff 3",
                    "Magic Game Touch Zing Spell 2", "Button Click"},
                   false},
        // Two quick matches in a row with the chosen cube's tick between them.
        PileUpCase{"TwoMatchesAtOnce",
                   {"Magic Game Bell Item Touch 4", "Magic Game Bell Item Touch 4",
                    "Magic RPG Game Buff 3", "CubeSelected"},
                   false},
        PileUpCase{"EveryEffectAndAThreeMatchRun", {}, true}),
    [](const testing::TestParamInfo<PileUpCase>& param) { return std::string(param.param.name); });

TEST_F(SdlAudioTest, TheMusicStreamsAfterItsDelayAtItsGroupsVolume) {
  const std::filesystem::path sounds = std::filesystem::path(LUMARITH_ASSETS_DIR) / "sounds";
  const std::string names[] = {"Lumarith Theme"};
  ASSERT_EQ(audio.LoadClips(sounds, names), 1);
  const auto musicGroup = mixer->AddGroup("Music");
  // The starting value of -6.0206 dB is a gain of 0.5: the player's 0.6 becomes 0.3 on the device,
  // and 0.5 once the player is set to 1.
  mixer->ExposeVolume("MusicVolume", musicGroup, -6.0206f);
  AudioSource* music = MakePlayer(musicGroup);
  music->SetClip(AudioClipLibrary::Find("Lumarith Theme"));
  music->SetVolume(0.6f);
  music->SetLoop(true);

  music->PlayDelayed(0.25f);
  // No time has passed in the World yet, so this Update must leave the delayed play waiting.
  audio.Update();
  EXPECT_FALSE(audio.musicPlaying());
  for (int frame = 0; frame < 16; ++frame) {
    world.Tick(kFrame);
    audio.Update();
  }
  EXPECT_TRUE(audio.musicPlaying());
  EXPECT_EQ(audio.ChannelsOf(music->id()), 0);  // its own stream, not an effect channel
  ASSERT_TRUE(audio.DeviceVolumeOf(music->id()));
  EXPECT_NEAR(*audio.DeviceVolumeOf(music->id()), 0.3f, kVolumeStep);
  music->SetVolume(1.0f);
  EXPECT_NEAR(*audio.DeviceVolumeOf(music->id()), 0.5f, kVolumeStep);

  music->sceneObject().SetActive(false);
  EXPECT_FALSE(audio.musicPlaying());
}

// A start that shows its first frame before the sound device opens: the clips are registered
// first, with their files' lengths, the plays asked meanwhile wait for the device.
class SdlAudioOpenedLaterTest : public testing::Test {
 protected:
  void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
  // The environment belongs to the whole process, and one of these tests names a driver that does
  // not exist; later tests need the dummy again.
  void TearDown() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

  World world;
  SdlAudio audio;
  const std::filesystem::path sounds = std::filesystem::path(LUMARITH_ASSETS_DIR) / "sounds";
};

TEST_F(SdlAudioOpenedLaterTest, EveryShippedClipHasTheLengthItsDecodingGives) {
  const std::string names[] = {"Button Click",   "Hi-Score", "Lose", "Treasure",
                               "Lumarith Theme", "Success",  "Hover"};
  // Has to come before LoadClips: an output that is neither open nor waiting loads no clips.
  audio.OpenLater();
  ASSERT_EQ(audio.LoadClips(sounds, names), 7);
  // Copied now, because the second SdlAudio registers clips under the same names and replaces
  // these.
  std::vector<float> registered;
  for (const std::string& name : names)
    registered.push_back(AudioClipLibrary::Find(name)->length());
  std::string error;
  // The first pair of brackets makes the work, the second runs it, here on the test's own thread.
  // It is made after LoadClips because it takes the clips loaded so far.
  ASSERT_TRUE(audio.FinishOpening(audio.DeviceOpener()(), &error)) << error;
  ASSERT_TRUE(audio.isOpen());

  SdlAudio decodedAtOnce;  // the clips read by the open device, as a start without waiting does
  // Closed before the second one opens, since each installs itself as the audio output.
  audio.Close();
  ASSERT_TRUE(decodedAtOnce.Open(&error)) << error;
  ASSERT_EQ(decodedAtOnce.LoadClips(sounds, names), 7);
  // One frame at 44.1 kHz is the most the header's length may differ from the decoded one.
  for (std::size_t i = 0; i < std::size(names); ++i)
    EXPECT_NEAR(registered[i], AudioClipLibrary::Find(names[i])->length(), 1.0f / 44100)
        << names[i];
}

TEST_F(SdlAudioOpenedLaterTest, AMusicAskedBeforeTheDeviceOpensStartsAfterItsDelay) {
  audio.OpenLater();
  EXPECT_TRUE(audio.waitingForDevice());
  const std::string names[] = {"Lumarith Theme", "Button Click"};
  ASSERT_EQ(audio.LoadClips(sounds, names), 2);
  AudioSource* music = SceneObject::Create("Music")->AddComponent<AudioSource>();
  music->SetClip(AudioClipLibrary::Find("Lumarith Theme"));
  music->SetLoop(true);
  music->PlayDelayed(0.25f);
  AudioSource* effects = SceneObject::Create("Effects")->AddComponent<AudioSource>();
  effects->PlayOneShot(AudioClipLibrary::Find("Button Click"));
  EXPECT_TRUE(effects->isPlaying());  // the model keeps time meanwhile

  // The device opens on another thread while the frames go on.
  std::future<std::shared_ptr<SdlAudio::Opening>> opening = audio.OpenDeviceElsewhere();
  // This frame already counts towards the delay: with the 16 below, 17 frames make about 0.283 s,
  // past the 0.25 s asked for.
  world.Tick(kFrame);
  audio.Update();
  std::string error;
  // get() blocks until the opening thread is done; the takeover itself has to happen on this
  // thread.
  ASSERT_TRUE(audio.FinishOpening(opening.get(), &error)) << error;
  EXPECT_FALSE(audio.musicPlaying());
  EXPECT_EQ(audio.soundingChannels(), 0);  // the one-shot of before is not heard late
  for (int frame = 0; frame < 16; ++frame) {
    world.Tick(kFrame);
    audio.Update();
  }
  EXPECT_TRUE(audio.musicPlaying());
  effects->PlayOneShot(AudioClipLibrary::Find("Button Click"));
  EXPECT_EQ(audio.ChannelsOf(effects->id()), 1);
}

TEST_F(SdlAudioOpenedLaterTest, ADeviceThatDoesNotOpenLeavesTheClipsSilentAndKeepingTime) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  audio.OpenLater();
  const std::string names[] = {"Button Click"};
  // Succeeds although no device will come, as only the file's headers are read at this point.
  ASSERT_EQ(audio.LoadClips(sounds, names), 1);
  std::string error;
  // The opener does not report the failure itself; it comes out here, where the output is also
  // uninstalled.
  EXPECT_FALSE(audio.FinishOpening(audio.DeviceOpener()(), &error));
  EXPECT_NE(error.find("without sound"), std::string::npos) << error;
  EXPECT_FALSE(audio.isOpen());
  EXPECT_FALSE(audio.waitingForDevice());
  EXPECT_EQ(AudioOutput::Installed(), nullptr);

  auto* player = SceneObject::Create("Player")->AddComponent<AudioSource>();
  player->PlayOneShot(AudioClipLibrary::Find("Button Click"));
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(AudioLog::Count("Button Click"), 1u);
}

// An opening nobody takes closes its device again: the next one opens.
TEST_F(SdlAudioOpenedLaterTest, AnOpeningLeftUntakenClosesItsDevice) {
  audio.OpenLater();
  // The returned pointer is dropped at the end of this statement, and with it the opened device.
  audio.DeviceOpener()();
  audio.Close();
  SdlAudio next;
  std::string error;
  EXPECT_TRUE(next.Open(&error)) << error;
}

// Stands outside the fixtures because SdlAudioTest's SetUp requires a device that opens.
TEST(SdlAudioNoDeviceTest, OpenFailsWithALineAndTheGameRunsSilent) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  World world;
  SdlAudio audio;
  std::string error;
  EXPECT_FALSE(audio.Open(&error));
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_NE(error.find("without sound"), std::string::npos) << error;
  EXPECT_FALSE(audio.isOpen());

  LogCapture log;
  const std::string names[] = {"Tick"};
  EXPECT_EQ(audio.LoadClips(LUMARITH_ASSETS_DIR, names), 0);
  // Counts lines of every level, so the refusal must be the only thing logged.
  EXPECT_EQ(log.entries().size(), 1u);
  auto* player = SceneObject::Create("Player")->AddComponent<AudioSource>();
  // This clip was never loaded or registered; the player needs only its length to keep time.
  player->PlayOneShot(AudioClip::Create("Tick", 0.1f));
  EXPECT_TRUE(player->isPlaying());  // the model keeps time as it does headless
  EXPECT_EQ(AudioLog::Count("Tick"), 1u);
}

}  // namespace
}  // namespace engine::sdl
