#pragma once
// What a sound backend hears of the audio model. Players and the mixer keep their own time and
// state whether or not anything listens: headless nothing is installed and nothing changes. A
// backend installs one output while its device is open and turns these calls into sound.
//
// Every call comes on the main thread, in the order the game made it, and must not allocate:
// one-shots are played in the steady frame. A player is named by its id, which is never reused,
// so a backend may keep it after the player is gone.

#include "engine/scene/object.h"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioSource;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // The output every player and mixer reports to; nullptr when there is none.
  static AudioOutput* Installed();
  // Replaces the installed output; nullptr removes it. Survives a runtime reset, because the
  // device outlives the worlds it plays for.
  static void Install(AudioOutput* output);

  struct OwnClip {
    float volume = 1.0f;  // the player's volume, before the mixer
    float pitch = 1.0f;
    bool loop = false;
    float delaySeconds = 0.0f;  // from now, on the unscaled clock
  };

  // `source` starts its own clip, in place of any own clip it was playing or waiting to play.
  virtual void PlayClip(const AudioSource& source, const AudioClip& clip, const OwnClip& play) = 0;
  // `source` plays `clip` once, over whatever else it plays. `volume` is the player's volume
  // times the one-shot's scale, before the mixer; it stays for the length of the sound.
  virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume,
                           float pitch) = 0;
  // Silences the own clip (also one waiting out its delay) and every one-shot of `source`; a
  // player stops this way too when it is disabled or its object deactivated.
  virtual void Stop(const AudioSource& source) = 0;
  // Changes of the player's settings while it may be sounding; they apply to its own clip.
  virtual void VolumeChanged(const AudioSource& source, float volume) = 0;
  virtual void PitchChanged(const AudioSource& source, float pitch) = 0;
  // The player is being destroyed: nothing of it may be kept beyond its id.
  virtual void SourceDestroyed(ObjectId source) = 0;
  // A group volume of `mixer` changed; every group's gain() below it answers the new value.
  virtual void GroupVolumesChanged(const AudioMixer& mixer) = 0;
};

}  // namespace engine
