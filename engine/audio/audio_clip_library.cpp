/*
 * Keeps the current runtime's clips in a plain list, searched from the front by exact name.
 */
#include "engine/audio/audio_clip_library.h"

#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {
namespace {

// The runtime's clips by name.
struct ClipLibrary {
  std::vector<std::shared_ptr<const AudioClip>> clips;
};

std::vector<std::shared_ptr<const AudioClip>>& Clips() {
  return Runtime::Current().Get<ClipLibrary>().clips;
}

}  // namespace

void AudioClipLibrary::Register(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  for (auto& known : Clips()) {
    // A clip with a known name takes the old one's place, so names stay unique and Count does not
    // grow; whoever shares the old clip keeps it alive.
    if (known->name() == clip->name()) {
      known = std::move(clip);
      return;
    }
  }
  Clips().push_back(std::move(clip));
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(std::string_view name) {
  for (const auto& clip : Clips())
    if (clip->name() == name) return clip;
  return nullptr;
}

std::size_t AudioClipLibrary::Count() {
  return Clips().size();
}

}  // namespace engine
