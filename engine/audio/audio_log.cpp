#include "engine/audio/audio_log.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {
namespace {

struct LogState {
  LogState() { entries.reserve(AudioLog::kCapacity); }
  std::vector<PlayedSound> entries;
  Event<AudioLog, const PlayedSound&> played;
};

// The runtime's log: listeners' subscriptions go inert with it.
LogState& State() {
  return Runtime::Current().Get<LogState>();
}

}  // namespace

Event<AudioLog, const PlayedSound&>& AudioLog::Played() {
  return State().played;
}

const std::vector<PlayedSound>& AudioLog::entries() {
  return State().entries;
}

const PlayedSound* AudioLog::Last() {
  const auto& entries = State().entries;
  return entries.empty() ? nullptr : &entries.back();
}

std::size_t AudioLog::Count(std::string_view clipName) {
  const auto& entries = State().entries;
  return static_cast<std::size_t>(
      std::count_if(entries.begin(), entries.end(),
                    [clipName](const PlayedSound& s) { return s.clipName() == clipName; }));
}

void AudioLog::Clear() {
  State().entries.clear();
}

void AudioLog::Record(PlayedSound sound) {
  auto& entries = State().entries;
  if (entries.size() == kCapacity)
    entries.erase(entries.begin(), entries.begin() + kCapacity / 2);  // keeps the storage
  entries.push_back(sound);
  // A listener may play more sounds, moving the history: it gets its own copy.
  State().played.Raise(sound);
}

}  // namespace engine
