/*
 * Plays clips through SDL_mixer: effects are decoded whole and mixed by voices_ in the post-mix
 * callback, music is streamed by SDL_mixer, and the limiter then works on the sum. The device can
 * open on another thread: after OpenLater, LoadClips lists files in pending_, DeviceOpener's
 * function opens the device and decodes them, and FinishOpening takes over the result. Until then
 * PlayClip's plays wait in delayed_, and Update starts them once they are due. channels_ records,
 * under the same index as voices_, which source each sound belongs to. Close stops the sound, then
 * frees the clips, then closes the device.
 */
#include "engine/backend/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/sdl/mixer_library.h"
#include "engine/backend/sdl/sound_file_length.h"
#include "engine/core/log.h"
#include "engine/time/game_time.h"

namespace engine::sdl {

// The decoded sound of one clip, owned by the device: it frees them all before it closes, since
// SDL_mixer must not free a sound after that. A clip that outlives the device keeps an empty one.
struct SdlAudio::LoadedClip {
  EffectSamples effect;        // an effect, in memory; empty for music
  Mix_Music* music = nullptr;  // streamed from its file

  // False does not mean music: both members are empty while a clip waits for the device and after
  // its file failed to decode.
  bool isEffect() const { return !effect.samples.empty(); }
  // Leaves both members empty, so a second call does nothing and a clip that still holds this
  // object finds no sound in it. Nothing frees the music on destruction; it takes this call.
  void Free(const MixerLibrary& mix) {
    if (music) mix.freeMusic(music);
    music = nullptr;
    effect = {};
  }
};

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms at 44.1 kHz: short enough that a tap is heard with it.
constexpr int kChunkFrames = 1024;
// A stopped sound fades out over this instead of ending in a click.
constexpr int kStopFadeMilliseconds = 20;

// Clamps before scaling, so 1.5 gives the full 128 steps, and rounds to the nearest step: 0.3 is
// 38.4 and becomes 38.
int ToDeviceVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A sound outside any mixer group plays at its own volume.
float Gain(const std::shared_ptr<AudioMixerGroup>& group) {
  return group ? group->gain() : 1.0f;
}

// A clip name read from the sound settings becomes a file name; it must not reach outside the
// sounds folder.
bool IsPlainFileName(const std::string& name) {
  // Both kinds of slash are refused on every platform, and so is an embedded NUL, which would cut
  // the path short once it is handed on as a C string. "tap.v2" passes, "ui/tap" does not.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

bool IsFile(const std::filesystem::path& path) {
  // With an error code the check does not throw: a path that cannot be examined counts as no file.
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

// Reads a WAV file into 16-bit samples at `rate`, keeping one or two channels (more become two);
// false with `why` when SDL cannot read or convert it.
bool DecodeEffect(const std::filesystem::path& path, int rate, EffectSamples& effect,
                  std::string& why) {
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // From here on the buffer is SDL's and has to go back through SDL_FreeWAV on every way out.
  if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) {
    why = SDL_GetError();
    return false;
  }
  const int channels = spec.channels >= 2 ? 2 : 1;
  SDL_AudioCVT convert;
  // The result is negative on failure, 0 when the file already has the wanted format, and positive
  // when a conversion has to run; the steps below depend on all three.
  const int built = SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                      static_cast<Uint8>(channels), rate);
  if (built < 0) {
    why = SDL_GetError();
    SDL_FreeWAV(buffer);
    return false;
  }
  // SDL converts in place, in a buffer len_mult times the source's length.
  std::vector<Uint8> work(static_cast<std::size_t>(length) *
                          static_cast<std::size_t>(std::max(convert.len_mult, 1)));
  std::copy(buffer, buffer + length, work.begin());
  SDL_FreeWAV(buffer);
  convert.buf = work.data();
  convert.len = static_cast<int>(length);
  if (built > 0 && SDL_ConvertAudio(&convert) != 0) {
    why = SDL_GetError();
    return false;
  }
  // SDL sets len_cvt while converting, so without a conversion the source's own length counts.
  const std::size_t bytes = built > 0 ? static_cast<std::size_t>(convert.len_cvt) : length;
  const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels);
  effect.channels = channels;
  // Dividing first drops an incomplete last frame: 4002 bytes of stereo, at 4 bytes a frame, give
  // 1000 frames and so 2000 samples.
  effect.samples.resize(bytes / frameBytes * static_cast<std::size_t>(channels));
  std::memcpy(effect.samples.data(), work.data(), effect.samples.size() * sizeof(std::int16_t));
  return true;
}

}  // namespace

namespace {

// Closes what a device's opening opened: the mixer's device, its decoders, SDL's audio.
void CloseDevice(const MixerLibrary& mix) {
  // The reverse of the order in OpenDevice. Music has to be freed before this call.
  mix.closeAudio();
  mix.quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

// What the device's opening hands the main thread: the device open (or why not) and the clips
// loaded while waiting for it, decoded at its rate in their order.
struct SdlAudio::Opening {
  struct Decoded {
    EffectSamples effect;
    Mix_Music* music = nullptr;
    std::string error;  // why the file could not be read; the clip stays silent
  };
  // Set once the device is open in the wanted format. From then until FinishOpening adopts it,
  // this object is responsible for closing the device.
  const MixerLibrary* mix = nullptr;
  std::string error;  // empty when the device is open
  std::vector<std::string> warnings;
  int frequency = 0;
  int channels = 0;
  std::vector<Decoded> clips;
  // Set by FinishOpening when the SdlAudio takes the device over; from then on Close shuts it, not
  // the destructor below.
  bool adopted = false;

  Opening() = default;
  // A copy would close the same device a second time.
  Opening(const Opening&) = delete;
  Opening& operator=(const Opening&) = delete;
  // One that no FinishOpening took closes the device it opened.
  ~Opening() {
    if (adopted || !mix || !error.empty()) return;
    for (Decoded& clip : clips)
      if (clip.music) mix->freeMusic(clip.music);
    CloseDevice(*mix);
  }
};

namespace {

struct FileToDecode {
  std::filesystem::path path;
  bool music = false;
};

// On whichever thread opens the device: SDL's audio and SDL_mixer only, logging nothing.
std::shared_ptr<SdlAudio::Opening> OpenDevice(const std::vector<FileToDecode>& files) {
  auto opening = std::make_shared<SdlAudio::Opening>();
  // An opening with an error closes nothing in its destructor, so each failure below undoes its
  // own SDL set-up before it calls this.
  auto fail = [&opening](const std::string& why) {
    opening->error = "Sound: " + why + "; the game runs without sound";
    opening->mix = nullptr;
    return opening;
  };
  std::string why;
  const MixerLibrary* mix = MixerLibrary::Get(&why);
  if (!mix) return fail(why);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return fail(std::string("no sound device (") + SDL_GetError() + ")");
  const int decoders = mix->init(MIX_INIT_OGG);
  // Mixed in floating point: a sum past full scale is kept for the limiter instead of being
  // clipped channel by channel (SDL converts to the device's own format after the limiter).
  if (mix->openAudio(kFrequency, AUDIO_F32SYS, kOutputChannels, kChunkFrames) != 0) {
    // The message is copied before the shutdown calls, which may replace SDL's error text.
    why = std::string("the sound device does not open (") + SDL_GetError() + ")";
    mix->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(why);
  }
  if (!(decoders & MIX_INIT_OGG))
    opening->warnings.push_back(
        "Sound: this SDL_mixer cannot decode OGG Vorbis; .ogg clips will not load");

  Uint16 format = 0;
  // The rate and channel count are read back rather than assumed: the effects below are decoded at
  // the rate the mixer really runs at, and the callback later mixes for this many channels.
  mix->querySpec(&opening->frequency, &format, &opening->channels);
  // The effects are mixed into SDL_mixer's float mix; SDL_mixer keeps the format it was asked
  // for, converting for the device itself, so this holds on every device it opens.
  if (format != AUDIO_F32SYS) {
    CloseDevice(*mix);
    return fail("the mixer takes no floating-point samples");
  }
  opening->mix = mix;
  opening->clips.resize(files.size());
  // Results keep the order of the files, since FinishOpening pairs them with pending_ by index. A
  // file that fails leaves its error in its own slot and the rest are still read.
  for (std::size_t i = 0; i < files.size(); ++i) {
    SdlAudio::Opening::Decoded& clip = opening->clips[i];
    if (files[i].music) {
      clip.music = mix->loadMusic(files[i].path.c_str());
      if (!clip.music) clip.error = SDL_GetError();
    } else {
      DecodeEffect(files[i].path, opening->frequency, clip.effect, clip.error);
    }
  }
  return opening;
}

}  // namespace

// Opens on the calling thread, by the same steps as a later opening. Clips already listed since an
// earlier OpenLater are decoded here too.
bool SdlAudio::Open(std::string* error) {
  if (open_) return true;
  if (!waiting_) OpenLater();
  return FinishOpening(DeviceOpener()(), error);
}

// Installs this output before there is a device, so that PlayClip can already queue plays. It
// changes nothing when the device is open or already awaited.
void SdlAudio::OpenLater() {
  if (open_ || waiting_) return;
  channels_ = {};
  delayed_ = {};
  delayedCount_ = 0;
  music_ = {};
  loaded_.reserve(32);
  pending_.clear();
  waiting_ = true;
  AudioOutput::Install(this);
}

// The function gets its own copy of the file list and touches no member, so it can run on another
// thread while this object is in use. Load the clips first: if 12 files were listed here and
// pending_ holds 13 by the time of FinishOpening, the opening is refused.
std::function<std::shared_ptr<SdlAudio::Opening>()> SdlAudio::DeviceOpener() const {
  std::vector<FileToDecode> files;
  files.reserve(pending_.size());
  for (const PendingFile& file : pending_) files.push_back({file.path, file.music});
  return [files = std::move(files)] { return OpenDevice(files); };
}

// The future becomes ready once the device is open or has failed, and its value is meant for
// FinishOpening. The thread is detached, and a promise's future does not wait when it is
// destroyed; a result nobody takes closes its device through ~Opening.
std::future<std::shared_ptr<SdlAudio::Opening>> SdlAudio::OpenDeviceElsewhere() const {
  struct Job {
    std::function<std::shared_ptr<Opening>()> open;
    std::promise<std::shared_ptr<Opening>> done;
  };
  auto job = std::make_unique<Job>();
  job->open = DeviceOpener();
  // Taken before the thread starts, because the thread deletes the job and its promise when it is
  // done.
  std::future<std::shared_ptr<Opening>> opening = job->done.get_future();
  const auto run = [](void* data) -> int {
    const std::unique_ptr<Job> owned(static_cast<Job*>(data));
    owned->done.set_value(owned->open());
    return 0;
  };
  // The job is given up only after the thread exists. release() just forgets the pointer, so it
  // does no harm if a fast thread has deleted the job by then.
  if (SDL_Thread* thread = SDL_CreateThread(run, "sound device", job.get())) {
    static_cast<void>(job.release());  // the thread owns it now
    SDL_DetachThread(thread);
  } else {
    run(job.release());  // no thread to be had: opened here
  }
  return opening;
}

// Drops the queued plays and the wait, for a failed opening or a Close before the device came.
// Another output installed in the meantime is left in place.
void SdlAudio::StopWaiting() {
  waiting_ = false;
  if (AudioOutput::Installed() == this) AudioOutput::Install(nullptr);
  delayed_ = {};
  delayedCount_ = 0;
  // The clips stay registered, silent: their players keep time as they do headless.
  loaded_.clear();
  pending_.clear();
}

// Takes over an opened device. On each failing return the opening stays unadopted, so a device it
// holds is closed when its last owner lets go.
bool SdlAudio::FinishOpening(std::shared_ptr<Opening> opening, std::string* error) {
  if (open_) return true;
  if (!waiting_) {
    if (error) *error = "Sound: the device was opened for an output that no longer waits for it";
    return false;
  }
  for (const std::string& warning : opening ? opening->warnings : std::vector<std::string>{})
    Log::Warning(warning);
  // Clips are matched by index alone, so a different count means that files were listed after the
  // opener was made, and the pairs could be wrong.
  if (!opening || !opening->error.empty() || opening->clips.size() != pending_.size()) {
    if (error)
      *error = opening && !opening->error.empty()
                   ? opening->error
                   : "Sound: the device opened for other clips; the game runs without sound";
    StopWaiting();
    return false;
  }
  mix_ = opening->mix;
  frequency_ = opening->frequency;
  deviceChannels_ = opening->channels;
  bytesPerSample_ = static_cast<int>(sizeof(float));
  opening->adopted = true;
  limiter_.Restart(frequency_);
  // SDL_mixer's own channels stay unused: the effects are ours (EffectVoices).
  mix_->allocateChannels(0);
  voices_.HaltAll();
  // SDL's audio thread may call back as soon as this is set, so the limiter, the voices and the
  // channel count are made ready first.
  mix_->setPostMix(&SdlAudio::MixEffectsAndLimit, this);
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    Opening::Decoded& decoded = opening->clips[i];
    // Filled in place: the AudioClip registered by LoadClips shares this very object, so it gains
    // its sound without being registered again.
    LoadedClip& clip = *pending_[i].clip;
    if (!decoded.error.empty()) {
      Log::Error("Sound: cannot read " + pending_[i].path.string() + " (" + decoded.error +
                 "); the clip '" + pending_[i].name + "' stays silent");
      if (decoded.music) mix_->freeMusic(decoded.music);
      continue;
    }
    clip.effect = std::move(decoded.effect);
    clip.music = decoded.music;
    decoded.music = nullptr;
  }
  pending_.clear();
  waiting_ = false;
  // Queued plays are not started here; the next Update starts those whose time has come.
  open_ = true;
  Log::Info("Sound: the device is open (" + std::string(SDL_GetCurrentAudioDriver()) + ", " +
            std::to_string(frequency_) + " Hz, " + std::to_string(deviceChannels_) +
            " channels out)");
  return true;
}

// Works in either state: a wait is called off, an open device is shut down, and otherwise nothing
// happens.
void SdlAudio::Close() {
  if (waiting_) StopWaiting();
  if (!open_) return;
  if (AudioOutput::Installed() == this) AudioOutput::Install(nullptr);
  // Music, callback and voices stop before any clip is freed, so that nothing is still playing
  // from a clip's sound when it goes.
  mix_->haltMusic();
  mix_->setPostMix(nullptr, nullptr);
  voices_.HaltAll();
  for (const auto& clip : loaded_) clip->Free(*mix_);
  loaded_.clear();
  channels_ = {};
  delayed_ = {};
  delayedCount_ = 0;
  music_ = {};
  CloseDevice(*mix_);
  open_ = false;
}

// Returns how many clips were registered, not how many can be heard: while the device is awaited,
// a file may still fail to decode later.
int SdlAudio::LoadClips(const std::filesystem::path& soundsFolder,
                        std::span<const std::string> names) {
  if (!open_ && !waiting_) {
    Log::Warning("Sound: no sound device is open; no clips were loaded from " +
                 soundsFolder.string());
    return 0;
  }
  int count = 0;
  int asked = 0;
  for (auto it = names.begin(); it != names.end(); ++it) {
    const std::string& name = *it;
    // Searches only the names before this one, so the first mention counts: "tap", "win", "tap"
    // asks for two clips.
    if (name.empty() || std::find(names.begin(), it, name) != it) continue;  // each file once
    ++asked;
    float length = 0.0f;
    std::shared_ptr<LoadedClip> loaded = Load(soundsFolder, name, length);
    if (!loaded) continue;
    auto clip = std::make_shared<AudioClip>(name, length);
    // The clip carries the LoadedClip's address, by which Find recognises it later.
    clip->SetSamples(loaded);
    loaded_.push_back(std::move(loaded));
    AudioClipLibrary::Register(std::move(clip));
    ++count;
  }
  Log::Info("Sound: " + std::to_string(count) + " of " + std::to_string(asked) + " clips " +
            (open_ ? "loaded from " : "found, to be decoded when the device opens, in ") +
            soundsFolder.string());
  return count;
}

// A .wav file wins over an .ogg of the same name, and the choice decides how the clip plays: in
// memory as an effect, or streamed as music.
std::shared_ptr<SdlAudio::LoadedClip> SdlAudio::Load(const std::filesystem::path& folder,
                                                     const std::string& name,
                                                     float& lengthSeconds) {
  if (!IsPlainFileName(name)) {
    Log::Error("Sound: the clip name '" + name + "' is not a plain file name; it stays silent");
    return nullptr;
  }
  const std::filesystem::path effect = folder / (name + ".wav");
  const std::filesystem::path stream = folder / (name + ".ogg");
  // Without a device there is no rate to decode at, so the file is only measured and listed for
  // the opening.
  if (!open_) {
    if (IsFile(effect)) return Expect(effect, name, false, lengthSeconds);
    if (IsFile(stream)) return Expect(stream, name, true, lengthSeconds);
    Log::Error("Sound: no file for the clip '" + name + "' (neither " + effect.string() +
               " nor .ogg); it stays silent");
    return nullptr;
  }
  auto loaded = std::make_shared<LoadedClip>();
  if (IsFile(effect)) {
    std::string why;
    if (!DecodeEffect(effect, frequency_, loaded->effect, why)) {
      Log::Error("Sound: cannot read " + effect.string() + " (" + why + "); the clip '" + name +
                 "' stays silent");
      return nullptr;
    }
    // 22050 frames at 44100 Hz make 0.5 seconds.
    lengthSeconds = static_cast<float>(static_cast<double>(loaded->effect.frames()) / frequency_);
  } else if (IsFile(stream)) {
    loaded->music = mix_->loadMusic(stream.c_str());
    if (!loaded->music) {
      Log::Error("Sound: cannot read " + stream.string() + " (" + SDL_GetError() + "); the clip '" +
                 name + "' stays silent");
      return nullptr;
    }
    lengthSeconds = static_cast<float>(mix_->musicDuration(loaded->music));
  } else {
    Log::Error("Sound: no file for the clip '" + name + "' (neither " + effect.string() +
               " nor .ogg); it stays silent");
    return nullptr;
  }
  // Written as a negation so that NaN is refused along with zero and the negative length SDL_mixer
  // reports when it cannot tell.
  if (!(lengthSeconds > 0.0f)) {
    Log::Error("Sound: the file for the clip '" + name + "' in " + folder.string() +
               " holds no sound; it stays silent");
    loaded->Free(*mix_);
    return nullptr;
  }
  return loaded;
}

// Stands in for decoding while the device is awaited: the length is needed now for the AudioClip,
// the sound itself follows in FinishOpening.
std::shared_ptr<SdlAudio::LoadedClip> SdlAudio::Expect(const std::filesystem::path& file,
                                                       const std::string& name, bool music,
                                                       float& lengthSeconds) {
  std::string why;
  const std::optional<double> seconds =
      music ? OggVorbisFileSeconds(file, why) : WavFileSeconds(file, why);
  if (!seconds) {
    Log::Error("Sound: cannot read " + file.string() + " (" + why + "); the clip '" + name +
               "' stays silent");
    return nullptr;
  }
  lengthSeconds = static_cast<float>(*seconds);
  if (!(lengthSeconds > 0.0f)) {
    Log::Error("Sound: the file for the clip '" + name + "' in " + file.parent_path().string() +
               " holds no sound; it stays silent");
    return nullptr;
  }
  auto loaded = std::make_shared<LoadedClip>();
  // The entry shares the LoadedClip with loaded_, and its position here is its index in the
  // opening's results.
  pending_.push_back({loaded, file, name, music});
  return loaded;
}

void SdlAudio::Update() {
  if (!open_) return;
  const double now = Time::unscaledTime();
  for (int i = 0; i < delayedCount_;) {
    if (delayed_[i].due <= now + Time::kDueEpsilon) {
      const DelayedPlay due = delayed_[i];
      // The last entry fills the gap and i stays put, so the moved entry is checked next: with
      // three waiting and entry 0 due, entry 2 moves to 0. The play was copied out first because
      // its slot is overwritten.
      delayed_[i] = delayed_[--delayedCount_];
      delayed_[delayedCount_] = {};
      Start(due);
    } else {
      ++i;
    }
  }
  // A voice ends by itself, at the clip's end or after a fade; this is where its record, and its
  // hold on the mixer group, are let go.
  for (int i = 0; i < kChannels; ++i)
    if (channels_[i].busy && !voices_.Playing(i)) channels_[i] = {};
  // A source index of 0 marks that no player owns the music.
  if (music_.source.index != 0 && !mix_->playingMusic()) music_ = {};
}

// Compares addresses and converts nothing, so samples that this device did not load, or has
// dropped since, give null.
const SdlAudio::LoadedClip* SdlAudio::Find(const AudioClip& clip) const {
  const void* samples = clip.samples().get();
  if (!samples) return nullptr;
  for (const auto& loaded : loaded_)
    if (loaded.get() == samples) return loaded.get();
  return nullptr;
}

void SdlAudio::PlayClip(const AudioSource& source, const AudioClip& clip, const OwnClip& play) {
  // A player has one clip of its own at a time: the old one stops, also while it waits or streams,
  // but the player's one-shots ring on.
  StopSounds(source.id(), true);
  const LoadedClip* loaded = Find(clip);
  if (!loaded) return;
  WarnIfPitched(play.pitch);
  // The due time counts from the request, not from the device's opening: a play asked for at 1 s
  // with a delay of 2 s is due at 3 s, and if the device opens at 5 s it starts at the next
  // Update.
  const DelayedPlay start{source.id(), loaded,    source.outputAudioMixerGroup(),
                          play.volume, play.loop, Time::unscaledTime() + double(play.delaySeconds)};
  // While the device is not open yet, a play waits for it with the delayed ones.
  if (play.delaySeconds <= 0.0f && open_) {
    Start(start);
  } else if (delayedCount_ < kDelayedPlays) {
    delayed_[delayedCount_++] = start;
  } else if (open_) {
    Log::Warning("Sound: too many players wait to start; '" + clip.name() + "' starts now");
    Start(start);
  } else {
    Log::Warning("Sound: too many players wait for the device; '" + clip.name() + "' is not heard");
  }
}

void SdlAudio::Start(const DelayedPlay& play) {
  if (play.clip->isEffect()) {
    StartChannel(play, true);
    return;
  }
  // Neither effect nor music: the file was listed, but did not decode when the device opened.
  if (!play.clip->music) return;
  // There is one music stream, so a new piece takes the place of another player's. The record
  // comes first because ApplyMusicVolume reads it, and the piece then starts at the right volume.
  music_ = {play.source, play.group, play.volume};
  ApplyMusicVolume();
  if (mix_->playMusic(play.clip->music, play.loop ? -1 : 1) != 0) {
    Log::Warning(std::string("Sound: the music does not start (") + SDL_GetError() + ")");
    music_ = {};
  }
}

void SdlAudio::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume,
                           float pitch) {
  // Not heard before the device is open: a moment's effect, not worth a late start.
  if (!open_) return;
  const LoadedClip* loaded = Find(clip);
  if (!loaded || (!loaded->isEffect() && !loaded->music)) return;  // a file that did not decode
  WarnIfPitched(pitch);
  if (!loaded->isEffect()) {
    Log::Warning("Sound: '" + clip.name() + "' is streamed music and cannot play as a one-shot");
    return;
  }
  // Marked as not the player's own clip, so VolumeChanged and the player's next PlayClip pass it
  // by, while Stop still ends it.
  StartChannel({source.id(), loaded, source.outputAudioMixerGroup(), volume, false, 0.0}, false);
}

void SdlAudio::StartChannel(const DelayedPlay& play, bool ownClip) {
  const int channel = FreeChannel();
  if (channel < 0) return;
  // Filled in before the voice starts, since DeviceVolume reads it. The running number tells
  // FreeChannel which sound is older.
  channels_[channel] = {play.source, play.group, play.volume, ownClip, true, ++soundsStarted_};
  voices_.Play(channel, play.clip->effect, play.loop, DeviceVolume(channel));
}

int SdlAudio::FreeChannel() {
  for (int i = 0; i < kChannels; ++i)
    if (!voices_.Playing(i)) return i;
  // Every channel is busy: a sound already fading out gives way first, else the oldest.
  int victim = 0;
  // The lowest rank gives way, and false sorts before true: a fading sound, whose source
  // StopSounds has cleared, goes before any owned one, even if it started ninth and the other
  // fifth.
  auto rank = [](const Channel& c) { return std::pair(c.source.index != 0, c.started); };
  for (int i = 1; i < kChannels; ++i)
    if (rank(channels_[i]) < rank(channels_[victim])) victim = i;
  voices_.Halt(victim);
  return victim;
}

// Ends everything the player has: its own clip, its one-shots, its waiting plays and its music.
void SdlAudio::Stop(const AudioSource& source) {
  StopSounds(source.id(), false);
}

void SdlAudio::SourceDestroyed(ObjectId source) {
  StopSounds(source, false);
}

void SdlAudio::StopSounds(ObjectId source, bool ownClipOnly) {
  for (int i = 0; i < kChannels; ++i) {
    Channel& channel = channels_[i];
    if (!channel.busy || channel.source != source || (ownClipOnly && !channel.ownClip)) continue;
    // The fade is counted in frames: at 44100 Hz, 20 ms are 882.
    voices_.FadeOut(i, frequency_ * kStopFadeMilliseconds / 1000);
    // The channel stays busy until the fade ends, but belongs to nobody: volume changes skip it
    // and ChannelsOf no longer counts it.
    channel.source = {};
    channel.group.reset();
  }
  for (int i = 0; i < delayedCount_;) {
    // No check of ownClipOnly is needed, as only PlayClip queues plays and those are the player's
    // own.
    if (delayed_[i].source == source) {
      delayed_[i] = delayed_[--delayedCount_];
      delayed_[delayedCount_] = {};
    } else {
      ++i;
    }
  }
  // The music is halted, not faded: SDL_mixer waits out a fade before the next music starts.
  if (music_.source.index != 0 && music_.source == source) {
    mix_->haltMusic();
    music_ = {};
  }
}

// Reaches the player's own clip and its music; one-shots keep the volume they were started with.
void SdlAudio::VolumeChanged(const AudioSource& source, float volume) {
  for (int i = 0; i < kChannels; ++i) {
    if (channels_[i].busy && channels_[i].ownClip && channels_[i].source == source.id()) {
      channels_[i].volume = volume;
      ApplyVolume(i);
    }
  }
  if (music_.source.index != 0 && music_.source == source.id()) {
    music_.volume = volume;
    ApplyMusicVolume();
  }
}

void SdlAudio::PitchChanged(const AudioSource&, float pitch) {
  WarnIfPitched(pitch);
}

// Sets every owned sound's volume anew without asking which mixer changed; fading sounds are left
// to their fade.
void SdlAudio::GroupVolumesChanged(const AudioMixer&) {
  for (int i = 0; i < kChannels; ++i)
    if (channels_[i].busy && channels_[i].source.index != 0) ApplyVolume(i);
  if (music_.source.index != 0) ApplyMusicVolume();
}

// Volume and group gain are multiplied before rounding to steps: 0.5 in a group at 0.5 is step 32,
// so 0.25, while 0.3 comes out as 38/128, about 0.297.
float SdlAudio::DeviceVolume(int channel) const {
  const Channel& c = channels_[channel];
  // In the device's 128 steps, as SDL_mixer's channels were.
  return static_cast<float>(ToDeviceVolume(c.volume * Gain(c.group))) / MIX_MAX_VOLUME;
}

void SdlAudio::ApplyVolume(int channel) {
  voices_.SetVolume(channel, DeviceVolume(channel));
}

void SdlAudio::ApplyMusicVolume() {
  mix_->volumeMusic(ToDeviceVolume(music_.volume * Gain(music_.group)));
}

// Runs on SDL's audio thread after SDL_mixer has mixed the music into the stream. The cast to
// float relies on OpenDevice refusing any other format; 8192 bytes are 2048 samples, or 1024
// stereo frames. The limiter comes last so that it sees music and effects together.
void SdlAudio::MixEffectsAndLimit(void* self, unsigned char* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  const std::span<float> samples(reinterpret_cast<float*>(stream),
                                 static_cast<std::size_t>(bytes) / sizeof(float));
  audio->voices_.MixInto(samples, audio->deviceChannels_);
  audio->limiter_.Process(samples, audio->deviceChannels_);
}

// Logs only the first pitch that differs from 1 by a thousandth or more; later ones pass silently.
void SdlAudio::WarnIfPitched(float pitch) {
  if (warnedPitch_ || std::fabs(pitch - 1.0f) < 1e-3f) return;
  warnedPitch_ = true;
  Log::Warning("Sound: a player asks for pitch " + std::to_string(pitch) +
               "; this device plays every clip at its own pitch");
}

// Asks the voices, so a sound that is still fading out counts here, though it belongs to no source
// any more.
int SdlAudio::soundingChannels() const {
  if (!open_) return 0;
  int sounding = 0;
  for (int i = 0; i < kChannels; ++i) sounding += voices_.Playing(i) ? 1 : 0;
  return sounding;
}

int SdlAudio::ChannelsOf(ObjectId source) const {
  // Fading channels carry an empty source, so an empty id would otherwise match them.
  if (source.index == 0) return 0;
  return static_cast<int>(
      std::count_if(channels_.begin(), channels_.end(),
                    [source](const Channel& c) { return c.busy && c.source == source; }));
}

std::optional<float> SdlAudio::DeviceVolumeOf(ObjectId source) const {
  if (!open_ || source.index == 0) return std::nullopt;
  constexpr float kMax = MIX_MAX_VOLUME;
  // A volume of -1 asks SDL_mixer for the present one and changes nothing.
  if (music_.source == source) return static_cast<float>(mix_->volumeMusic(-1)) / kMax;
  for (int i = 0; i < kChannels; ++i)
    if (channels_[i].busy && channels_[i].source == source) return voices_.Volume(i);
  return std::nullopt;
}

// Counts the effects' 16-bit samples; streamed music adds nothing. One second of stereo at 44100
// Hz is 176400 bytes.
std::size_t SdlAudio::effectBytes() const {
  std::size_t bytes = 0;
  for (const auto& clip : loaded_) bytes += clip->effect.samples.size() * sizeof(std::int16_t);
  return bytes;
}

bool SdlAudio::musicPlaying() const {
  // open_ is tested first, so the mixer is not asked without an open device.
  return open_ && mix_->playingMusic();
}

}  // namespace engine::sdl
