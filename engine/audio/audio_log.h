#pragma once
// A record of every sound started, with the volume it was started at, so that tests of the
// game's sound can see what played. The backend needs none of it; it is cheap enough to keep on.
//
// The history holds the most recent plays (older ones are dropped in halves once it is full);
// a runtime reset empties it.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/scene/object.h"

namespace engine {

class AudioSource;

struct PlayedSound {
  std::shared_ptr<const AudioClip> clip;
  // The player's volume times the one-shot's volume scale, before the mixer.
  float volume = 1.0f;
  bool oneShot = false;
  // Unscaled time at which it starts sounding (later than the call for a delayed play).
  double startTime = 0.0;
  Ref<AudioSource> source;

  const std::string& clipName() const { return clip->name(); }
};

class AudioLog {
 public:
  static constexpr std::size_t kCapacity = 1024;

  // Raised for every sound started, as it is started.
  static Event<AudioLog, const PlayedSound&>& Played();

  // Oldest first.
  static const std::vector<PlayedSound>& entries();
  // nullptr when nothing has played.
  static const PlayedSound* Last();
  // How many of the recorded plays were of that clip.
  static std::size_t Count(std::string_view clipName);
  static void Clear();

 private:
  friend class AudioSource;
  static void Record(PlayedSound sound);
};

}  // namespace engine
