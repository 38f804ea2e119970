#pragma once
// The clips the game can ask for by name. The app registers them at start (the backend with
// their samples, a test with just names and lengths); a runtime reset forgets them all.

#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioClipLibrary {
 public:
  // Registers, or replaces, the clip under its own name.
  static void Register(std::shared_ptr<const AudioClip> clip);
  // nullptr for a name never registered (the caller knows whether that is an error).
  static std::shared_ptr<const AudioClip> Find(std::string_view name);
  static std::size_t Count();
};

}  // namespace engine
