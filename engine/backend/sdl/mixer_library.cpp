/*
 * Loads SDL_mixer at run time and looks up its functions by name into a table of pointers. Open is
 * all or nothing: one absent function fails the load. Get runs it on the first call and keeps the
 * outcome for the rest of the program.
 */
#include "engine/backend/sdl/mixer_library.h"

#include <dlfcn.h>

#include <mutex>
#include <type_traits>

namespace engine::sdl {

bool MixerLibrary::Open(const char* file, MixerLibrary& library, std::string& why) {
  // Local: its symbols stay out of the lookups of every library loaded after it.
  void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    why = std::string("the sound library cannot be loaded (") +
          (error ? error : std::string(file) + " not found") + ")";
    return false;
  }
  const char* missing = nullptr;
  auto find = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
    // Only the first absent name is kept, for the message.
    if (!function && !missing) missing = name;
  };
  find(library.init, "Mix_Init");
  find(library.quit, "Mix_Quit");
  find(library.openAudio, "Mix_OpenAudio");
  find(library.closeAudio, "Mix_CloseAudio");
  find(library.querySpec, "Mix_QuerySpec");
  find(library.allocateChannels, "Mix_AllocateChannels");
  find(library.setPostMix, "Mix_SetPostMix");
  find(library.loadMusic, "Mix_LoadMUS");
  find(library.freeMusic, "Mix_FreeMusic");
  find(library.musicDuration, "Mix_MusicDuration");
  find(library.playMusic, "Mix_PlayMusic");
  find(library.haltMusic, "Mix_HaltMusic");
  find(library.playingMusic, "Mix_PlayingMusic");
  find(library.volumeMusic, "Mix_VolumeMusic");
  if (missing) {
    why = std::string("the sound library ") + file + " lacks " + missing;
    // Pointers already found would dangle once the library is unloaded, so the table is emptied.
    library = {};
    dlclose(handle);
    return false;
  }
  return true;
}

const MixerLibrary* MixerLibrary::Get(std::string* why) {
  static MixerLibrary library;
  static std::string failure;
  static bool loaded = false;
  static std::once_flag once;
  // Threads arriving together wait for the one load. A failure is not retried: later calls get
  // null and the same reason.
  std::call_once(once, [] { loaded = Open(kFile, library, failure); });
  if (!loaded && why) *why = failure;
  return loaded ? &library : nullptr;
}

}  // namespace engine::sdl
