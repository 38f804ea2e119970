#pragma once
// How long a sound file plays, read from its headers without decoding it: so that its clip can be
// registered with its length before the sound device (and the library that decodes it) is open.
// A WAV file of PCM or floating-point samples says it in its format and data chunks; an Ogg
// Vorbis file in its identification header (the rate) and its last page (the position of its
// last sample). Nothing, with `why`, for a file that is not one of these or is cut short.

#include <filesystem>
#include <optional>
#include <string>

namespace engine::sdl {

std::optional<double> WavFileSeconds(const std::filesystem::path& path, std::string& why);
std::optional<double> OggVorbisFileSeconds(const std::filesystem::path& path, std::string& why);

}  // namespace engine::sdl
