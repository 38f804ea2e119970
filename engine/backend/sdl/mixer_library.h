#pragma once
// SDL_mixer, opened with dlopen by the first sound device that opens instead of being linked: it
// brings two dozen libraries of its own (FluidSynth, JACK, libsndfile, GLib, ...) that ld.so
// would otherwise load and relocate at exec, and that every symbol lookup of the GL driver's own
// loading would search, all before the first frame. Only its headers are used at build time.
//
// The function table is the one place that names SDL_mixer's functions; the library stays open
// for the rest of the process, since sounds decoded by it are freed until the end.

#include <SDL_mixer.h>

#include <string>

namespace engine::sdl {

struct MixerLibrary {
  // The file the system's dynamic loader finds SDL_mixer 2 by.
  static constexpr const char* kFile = "libSDL2_mixer-2.0.so.0";

  decltype(&Mix_Init) init = nullptr;
  decltype(&Mix_Quit) quit = nullptr;
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_QuerySpec) querySpec = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_SetPostMix) setPostMix = nullptr;
  decltype(&Mix_LoadMUS) loadMusic = nullptr;
  decltype(&Mix_FreeMusic) freeMusic = nullptr;
  decltype(&Mix_MusicDuration) musicDuration = nullptr;
  decltype(&Mix_PlayMusic) playMusic = nullptr;
  decltype(&Mix_HaltMusic) haltMusic = nullptr;
  decltype(&Mix_PlayingMusic) playingMusic = nullptr;
  decltype(&Mix_VolumeMusic) volumeMusic = nullptr;

  // The process's SDL_mixer, opened on the first call (from any thread) and kept; nullptr, with
  // the reason in `why` (the same on every call), when it cannot be loaded or lacks a function.
  static const MixerLibrary* Get(std::string* why);
  // Opens `file` and fills `library` with its functions; false with `why` when the file cannot
  // be loaded or lacks one of them. Get calls it once with kFile.
  static bool Open(const char* file, MixerLibrary& library, std::string& why);
};

}  // namespace engine::sdl
