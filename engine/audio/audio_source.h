#pragma once
// A player on a scene object: its own clip (music, a looping sound) and any number of
// overlapping one-shots, routed to a mixer group. Sound runs on the unscaled clock, so a sound
// lasts its length in real time whatever the game's time scale; headless nothing is heard, but
// isPlaying follows the clock exactly as if it were.
//
// A player sounds only while enabled on an active object: deactivating it silences it.
//
// What a player does is told to the installed AudioOutput, if any (the sound device's backend).

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void SetVolume(float volume);  // held in 0 … 1
  // Playback speed; a clip lasts its length divided by the pitch.
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnEnable() const { return playOnEnable_; }
  void SetPlayOnEnable(bool play) { playOnEnable_ = play; }
  const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return output_; }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    output_ = std::move(group);
  }

  // Plays the player's own clip from the start (restarting it if it was playing). Refused with
  // a warning while the player is inactive or has no clip.
  void Play();
  void PlayDelayed(float delaySeconds);
  // Stops the own clip and every one-shot.
  void Stop();
  // Plays `clip` once at volume × `volumeScale`, over whatever else this player is playing.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

  // The own clip (also while waiting out a delay) or any one-shot is still sounding.
  bool isPlaying() const;
  // Seconds into the own clip; 0 when it is not playing.
  float time() const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static double Now();
  // How long `clip` sounds at this pitch; infinite when the pitch is 0.
  double PlayLength(const AudioClip& clip) const;
  void StartOwnClip(double delaySeconds);

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playOnEnable_ = false;
  std::shared_ptr<AudioMixerGroup> output_;

  // The own clip while it plays (the clip may be swapped meanwhile); null when it does not.
  std::shared_ptr<const AudioClip> playingClip_;
  double clipStart_ = 0.0;
  double clipEnd_ = 0.0;  // infinite while looping
  std::vector<double> oneShotEnds_;
};

}  // namespace engine
