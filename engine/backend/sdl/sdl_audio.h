#pragma once
// The sound device, on SDL_mixer (loaded by the first Open: mixer_library.h). While it is open it
// is the installed AudioOutput: every player's own clip, one-shot and stop, and every mixer group
// volume, becomes sound. Effects (`.wav`) are decoded into memory up front, once, as 16-bit
// samples at the device's rate with their own one or two channels (a quarter of what SDL_mixer's
// own chunks, float stereo, would hold); a `.ogg` clip is streamed from its file as music, one at
// a time. A player's volume times its mixer group's gain (with the groups above it) is the volume
// of its channel, in the device's 128 steps; a player with no group goes straight out.
//
// The effects' channels are this class's own (EffectVoices), mixed on the device's thread into
// SDL_mixer's finished float mix, after the music: a sum past full scale is kept as it is, and
// the mix goes through a peak limiter on its way to the device (kMixCeilingDb): effects that
// overlap play a little quieter for a moment instead of clipping.
//
// Pitch is not applied: nothing in the game changes pitch. A player asked to play at another
// pitch plays at its own, with one warning per run.
//
// Everything here but the mix runs on the main thread. Playing allocates nothing: channels and
// the queue of delayed plays are fixed tables.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/peak_limiter.h"
#include "engine/backend/sdl/effect_voices.h"

namespace engine {
class AudioMixerGroup;
}  // namespace engine

namespace engine::sdl {

struct MixerLibrary;

class SdlAudio final : private AudioOutput {
 public:
  // Enough for the effect players' pool (20) each overlapping a sound, with the oldest sound
  // giving way when every channel is busy. The music has a stream of its own.
  static constexpr int kChannels = EffectVoices::kVoices;
  // Players waiting out a delay before their own clip starts (the music waits at start-up).
  static constexpr int kDelayedPlays = 8;
  // Where the mix's peaks stay: under -1 dBFS, with a little room for the device's own
  // conversion (a change of rate may overshoot a peak slightly).
  static constexpr float kMixCeilingDb = -1.2f;
  // How fast the mix comes back after a pile-up: slow enough not to pump, quick enough that the
  // next effect is heard at its own level.
  static constexpr float kLimiterReleaseSeconds = 0.15f;

  SdlAudio() = default;
  ~SdlAudio() override { Close(); }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the sound device and installs this as the audio output. False, with `error` holding
  // the whole line for the caller to log, when there is no device: the game then runs on silent,
  // its players keeping time as they do headless.
  bool Open(std::string* error);

  // The same opening in three steps, for a start that shows its first frame before the device
  // opens (the device and its library take tens of milliseconds, more where no device answers).
  // OpenLater installs this as the audio output at once, waiting for the device: clips loaded
  // meanwhile are registered with the lengths their files' headers give, and decoded when the
  // device opens; a play asked meanwhile waits for the device (a delayed one keeps its time), a
  // one-shot is not heard.
  void OpenLater();
  // What opens the device and decodes the clips loaded so far: to run on any thread, it touches
  // nothing of this object nor SDL's video. Its result goes to FinishOpening; one that never
  // does closes the device again.
  struct Opening;
  std::function<std::shared_ptr<Opening>()> DeviceOpener() const;
  // Runs DeviceOpener's work on a thread of SDL's own, not a std::thread: SDL keeps per-thread
  // state (its error message) that it frees only when one of its own threads ends.
  std::future<std::shared_ptr<Opening>> OpenDeviceElsewhere() const;
  // On the main thread: takes the opened device over and starts the plays that waited for it.
  // False, with `error` as from Open, when it did not open: this output is then uninstalled.
  bool FinishOpening(std::shared_ptr<Opening> opening, std::string* error);
  // Loads `<folder>/<name>.wav`, else `<folder>/<name>.ogg`, for each name and registers real
  // clips in AudioClipLibrary (replacing any stand-in of the same name, length from the file).
  // Names may repeat; each is loaded once. Returns how many different clips loaded; each missing
  // or broken file is one clear log line. Call it after
  // the World is made (its reset forgets clips) and before the scene makes its players.
  int LoadClips(const std::filesystem::path& soundsFolder, std::span<const std::string> names);
  // Once a frame on the main thread, after the World's tick: starts delayed plays that are due
  // and frees the channels whose sounds have ended.
  void Update();
  // Silences everything, frees every loaded sound and closes the device; the clips stay
  // registered but silent. Safe to call twice.
  void Close();

  bool isOpen() const { return open_; }
  bool waitingForDevice() const { return waiting_; }

  // What the device is doing, for tests and diagnostics.
  // Channels the device is mixing now, counting sounds that fade out after a stop.
  int soundingChannels() const;
  // Channels playing for `source` (its own clip and its one-shots; not its music).
  int ChannelsOf(ObjectId source) const;
  // The device volume (0 … 1, in the device's steps) of `source`'s first sound, music
  // included; nothing when it plays none.
  std::optional<float> DeviceVolumeOf(ObjectId source) const;
  bool musicPlaying() const;
  // The bytes the loaded effects' samples take.
  std::size_t effectBytes() const;
  // The limiter on the whole mix, with its meters (what came in, what went out).
  PeakLimiter& mixLimiter() { return limiter_; }

 private:
  struct LoadedClip;
  // A clip registered while waiting for the device, to be decoded when it opens.
  struct PendingFile {
    std::shared_ptr<LoadedClip> clip;
    std::filesystem::path path;
    std::string name;
    bool music = false;
  };
  struct Channel {
    ObjectId source;  // none once stopped: the sound may still be fading out
    std::shared_ptr<AudioMixerGroup> group;
    float volume = 0.0f;  // before the mixer
    bool ownClip = false;
    bool busy = false;
    std::uint64_t started = 0;  // the count of sounds started before it: the oldest gives way
  };
  struct DelayedPlay {
    ObjectId source;
    const LoadedClip* clip = nullptr;
    std::shared_ptr<AudioMixerGroup> group;
    float volume = 0.0f;
    bool loop = false;
    double due = 0.0;  // unscaled time
  };
  struct Music {
    ObjectId source;
    std::shared_ptr<AudioMixerGroup> group;
    float volume = 0.0f;
  };

  // AudioOutput
  void PlayClip(const AudioSource& source, const AudioClip& clip, const OwnClip& play) override;
  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume,
                   float pitch) override;
  void Stop(const AudioSource& source) override;
  void VolumeChanged(const AudioSource& source, float volume) override;
  void PitchChanged(const AudioSource& source, float pitch) override;
  void SourceDestroyed(ObjectId source) override;
  void GroupVolumesChanged(const AudioMixer& mixer) override;

  // nullptr for a clip this device did not load (a stand-in, or one from before a reopen).
  const LoadedClip* Find(const AudioClip& clip) const;
  std::shared_ptr<LoadedClip> Load(const std::filesystem::path& folder, const std::string& name,
                                   float& lengthSeconds);
  // While waiting for the device: the clip's length from its file's headers, decoded later.
  std::shared_ptr<LoadedClip> Expect(const std::filesystem::path& file, const std::string& name,
                                     bool music, float& lengthSeconds);
  // Back to closed from waiting for the device, or from an opening that failed.
  void StopWaiting();
  void Start(const DelayedPlay& play);
  void StartChannel(const DelayedPlay& play, bool ownClip);
  int FreeChannel();
  void StopSounds(ObjectId source, bool ownClipOnly);
  // The channel's player volume times its group's gain, in the device's steps.
  float DeviceVolume(int channel) const;
  void ApplyVolume(int channel);
  void ApplyMusicVolume();
  void WarnIfPitched(float pitch);
  // SDL_mixer's hook on its finished mix (the music), on the device's thread: the effects are
  // added, then the limiter runs.
  static void MixEffectsAndLimit(void* self, unsigned char* stream, int bytes);

  bool open_ = false;
  bool waiting_ = false;  // installed, the device not open yet
  std::vector<PendingFile> pending_;
  const MixerLibrary* mix_ = nullptr;  // SDL_mixer, loaded by the first Open
  int frequency_ = 0;
  int deviceChannels_ = 0;
  int bytesPerSample_ = 0;
  bool warnedPitch_ = false;
  std::uint64_t soundsStarted_ = 0;
  std::vector<std::shared_ptr<LoadedClip>> loaded_;
  std::array<Channel, kChannels> channels_;
  EffectVoices voices_;
  std::array<DelayedPlay, kDelayedPlays> delayed_;
  int delayedCount_ = 0;
  Music music_;
  PeakLimiter limiter_{PeakLimiter::FromDecibels(kMixCeilingDb), kLimiterReleaseSeconds, 44100};
};

}  // namespace engine::sdl
