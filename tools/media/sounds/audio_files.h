#pragma once
// Writing the generated sounds: effects as 16-bit PCM WAV, music as Ogg Vorbis.

#include <filesystem>
#include <string>

#include "tools/media/sounds/synth.h"

namespace sounds {

// False, with `error`, when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const Samples& samples, std::string* error);
// Variable bit rate at `quality` (-0.1 … 1); the stream's serial number is fixed so that the same
// sound gives the same file.
bool WriteOggVorbis(const std::filesystem::path& path, const Samples& samples, float quality,
                    const std::string& title, std::string* error);

}  // namespace sounds
