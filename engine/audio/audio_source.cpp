/*
 * Works out what a player is sounding purely from clock times: starting a sound stores when it
 * will end, and isPlaying and time compare those stored times with the unscaled clock, so no
 * per-frame update is needed. Plays are also recorded in AudioLog and passed to the installed
 * output, if there is one. Enabling may start the own clip, and disabling goes through Stop, which
 * clears both the own clip and the one-shots.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_log.h"
#include "engine/audio/audio_output.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/time/game_time.h"

namespace engine {
namespace {
// An end time the clock never reaches, so loops and clips at pitch 0 need no special case in the
// comparisons.
constexpr double kForever = std::numeric_limits<double>::infinity();
}  // namespace

double AudioSource::Now() {
  return static_cast<double>(Time::unscaledTime());
}

void AudioSource::SetVolume(float volume) {
  // NaN is caught first because clamp would pass it on; it becomes silence. The comparison uses
  // the clamped value, so going from 1 to 7 is no change.
  const float held = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (held == volume_) return;
  volume_ = held;
  if (AudioOutput* output = AudioOutput::Installed()) output->VolumeChanged(*this, volume_);
}

void AudioSource::SetPitch(float pitch) {
  if (pitch == pitch_) return;
  pitch_ = pitch;
  if (AudioOutput* output = AudioOutput::Installed()) output->PitchChanged(*this, pitch_);
}

void AudioSource::OnCreate() {
  oneShotEnds_.reserve(8);  // a busy effect player overlaps a few sounds without allocating
  AudioLog::entries();      // the runtime's log is made with its first player, not its first sound
}

void AudioSource::OnEnable() {
  // Goes past Play and its checks, so enabling a player without a clip logs no warning.
  if (playOnEnable_ && clip_) StartOwnClip(0.0);
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  if (AudioOutput* output = AudioOutput::Installed()) output->SourceDestroyed(id());
}

double AudioSource::PlayLength(const AudioClip& clip) const {
  // A negative pitch counts by its size: a 2 second clip lasts 1 second at pitch 2 or -2.
  const double speed = std::fabs(static_cast<double>(pitch_));
  return speed > 0.0 ? clip.length() / speed : kForever;
}

void AudioSource::Play() {
  PlayDelayed(0.0f);
}

void AudioSource::PlayDelayed(float delaySeconds) {
  if (!isActiveAndEnabled() || !clip_) {
    Log::Warning("The audio source on '" + sceneObject().name() +
                 "' cannot play: " + (clip_ ? "it is inactive" : "it has no clip"));
    return;
  }
  // A negative or NaN delay becomes 0.
  StartOwnClip(std::max(0.0, static_cast<double>(delaySeconds)));
}

// Needs a non-null clip_, which both callers check. The end is fixed from the loop flag and pitch
// at this moment: a 0.5 second clip delayed by 0.25 at pitch 1 ends 0.75 seconds from now.
void AudioSource::StartOwnClip(double delaySeconds) {
  playingClip_ = clip_;
  clipStart_ = Now() + delaySeconds;
  clipEnd_ = loop_ ? kForever : clipStart_ + PlayLength(*clip_);
  AudioLog::Record({clip_, volume_, false, clipStart_, Ref<AudioSource>(this)});
  if (AudioOutput* output = AudioOutput::Installed())
    output->PlayClip(*this, *clip_, {volume_, pitch_, loop_, static_cast<float>(delaySeconds)});
}

void AudioSource::Stop() {
  // Disabling a free pool player stops it too; only a player that was playing is reported.
  const bool wasPlaying = playingClip_ || !oneShotEnds_.empty();
  playingClip_.reset();
  oneShotEnds_.clear();
  if (AudioOutput* output = AudioOutput::Installed(); output && wasPlaying) output->Stop(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!isActiveAndEnabled() || !clip) {
    Log::Warning("The audio source on '" + sceneObject().name() +
                 "' cannot play a one-shot: " + (clip ? "it is inactive" : "no clip was given"));
    return;
  }
  const double now = Now();
  // Finished one-shots are dropped only here and in Stop, which keeps the list to about as many
  // entries as sounds overlap.
  std::erase_if(oneShotEnds_, [now](double end) { return end <= now; });
  oneShotEnds_.push_back(now + PlayLength(*clip));
  // A negative scale is held at 0, so the sound is still logged and sent, but silent.
  const float volume = volume_ * std::max(0.0f, volumeScale);
  if (AudioOutput* output = AudioOutput::Installed())
    output->PlayOneShot(*this, *clip, volume, pitch_);
  // Comes after the output call because it moves the clip away, and that call still needs it.
  AudioLog::Record({std::move(clip), volume, true, now, Ref<AudioSource>(this)});
}

bool AudioSource::isPlaying() const {
  const double now = Now();
  // The start is not compared, so a clip waiting out its delay counts as playing.
  if (playingClip_ && now < clipEnd_) return true;
  return std::any_of(oneShotEnds_.begin(), oneShotEnds_.end(),
                     [now](double end) { return now < end; });
}

float AudioSource::time() const {
  const double now = Now();
  if (!playingClip_ || now >= clipEnd_ || now < clipStart_) return 0.0f;
  const double elapsed = (now - clipStart_) * std::fabs(static_cast<double>(pitch_));
  const double length = playingClip_->length();
  // A looping 1 second clip reads 0.5 after 2.5 seconds at pitch 1. The length check keeps fmod
  // from dividing by zero, which would give NaN.
  return static_cast<float>(loop_ && length > 0.0 ? std::fmod(elapsed, length) : elapsed);
}

}  // namespace engine
