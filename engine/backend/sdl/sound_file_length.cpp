/*
 * Works out a sound's playing time from a few small reads instead of decoding it. Both functions
 * open the file, check its signature, take the sample rate from a header and divide a count of
 * samples by it. For WAV the count comes from walking the chunks to the data; for Ogg Vorbis it is
 * found by searching backwards through the end of the file. A failure returns nothing and puts the
 * reason in `why`, which is left untouched on success.
 */
#include "engine/backend/sdl/sound_file_length.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine::sdl {
namespace {

// Put together byte by byte, so neither the machine's byte order nor alignment matters: 44 AC 00
// 00 gives 0xAC44, which is 44100.
std::uint32_t Little32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Little16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// True only when every byte asked for was read. The state is cleared first because an earlier
// short read leaves the stream failed, and the seek would then fail too.
bool ReadAt(std::ifstream& file, std::uint64_t offset, unsigned char* into, std::size_t bytes) {
  file.clear();
  file.seekg(static_cast<std::streamoff>(offset));
  file.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(bytes));
  return file.gcount() == static_cast<std::streamsize>(bytes);
}

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

// An Ogg page's fixed header; the segment table follows it.
constexpr std::size_t kPageHeader = 27;
// The largest page there can be: its header, 255 segments of 255 bytes.
constexpr std::size_t kLargestPage = kPageHeader + 255 + 255 * 255;

}  // namespace

// The format chunk must come before the data chunk, since the length is worked out as soon as the
// data chunk is met.
std::optional<double> WavFileSeconds(const std::filesystem::path& path, std::string& why) {
  std::ifstream file(path, std::ios::binary);
  unsigned char riff[12];
  if (!file || !ReadAt(file, 0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    why = "not a WAV file";
    return std::nullopt;
  }
  std::uint16_t format = 0;
  std::uint16_t blockAlign = 0;
  std::uint32_t rate = 0;
  std::uint64_t offset = sizeof riff;
  unsigned char chunk[8];
  while (ReadAt(file, offset, chunk, sizeof chunk)) {
    const std::uint32_t size = Little32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      // A format chunk may be longer than 16 bytes; the rest is passed over with the chunk.
      if (size < sizeof fmt || !ReadAt(file, offset + 8, fmt, sizeof fmt)) break;
      format = Little16(fmt);
      rate = Little32(fmt + 4);
      blockAlign = Little16(fmt + 12);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (format != kPcm && format != kFloat && format != kExtensible) {
        why = "its samples are packed in a way only decoding tells the length of";
        return std::nullopt;
      }
      if (rate == 0 || blockAlign == 0) break;
      // A data chunk cut short plays what is there.
      file.clear();
      file.seekg(0, std::ios::end);
      const std::uint64_t end = static_cast<std::uint64_t>(file.tellg());
      // If the header promises 1000 bytes but 600 remain, 600 count. The subtraction cannot go
      // below zero, because the 8 header bytes at `offset` have just been read.
      const std::uint64_t bytes = std::min<std::uint64_t>(size, end - (offset + 8));
      // The whole-number division drops an incomplete last frame: 88201 bytes in frames of 2 are
      // 44100 frames, one second at 44100 Hz.
      return static_cast<double>(bytes / blockAlign) / rate;
    }
    offset += 8 + size + (size & 1);  // chunks are padded to an even size
  }
  why = "its format or data chunk is missing or cut short";
  return std::nullopt;
}

std::optional<double> OggVorbisFileSeconds(const std::filesystem::path& path, std::string& why) {
  std::ifstream file(path, std::ios::binary);
  // The first page holds the identification header alone: "\x01vorbis", the version, the
  // channels and the rate.
  unsigned char first[kPageHeader + 255 + 16];
  if (!file || !ReadAt(file, 0, first, kPageHeader) || std::memcmp(first, "OggS", 4) != 0) {
    why = "not an Ogg file";
    return std::nullopt;
  }
  // The segment table has one byte per segment, so the packet starts right after it: at byte 28
  // when there is one segment.
  const std::size_t segments = first[26];
  const std::size_t packet = kPageHeader + segments;
  // The 16 bytes past the table reach just to the end of the rate: type 1, "vorbis" 6, version 4,
  // channels 1, rate 4.
  if (!ReadAt(file, kPageHeader, first + kPageHeader, segments + 16) || first[packet] != 1 ||
      std::memcmp(first + packet + 1, "vorbis", 6) != 0) {
    why = "not an Ogg Vorbis file";
    return std::nullopt;
  }
  const std::uint32_t rate = Little32(first + packet + 12);
  if (rate == 0) {
    why = "its rate is zero";
    return std::nullopt;
  }
  // The last page's granule position is the number of the last sample.
  file.clear();
  file.seekg(0, std::ios::end);
  const std::uint64_t end = static_cast<std::uint64_t>(file.tellg());
  // A last page of the largest size, 65307 bytes, still begins inside this tail; a smaller file is
  // read whole.
  const std::uint64_t start = end > kLargestPage ? end - kLargestPage : 0;
  std::vector<unsigned char> tail(static_cast<std::size_t>(end - start));
  if (!ReadAt(file, start, tail.data(), tail.size())) {
    why = "it cannot be read to its end";
    return std::nullopt;
  }
  // Starts at the last place a whole header fits and goes back to 0. The test comes before the
  // decrement, so a 27-byte tail is tried at 0 and a shorter one not at all.
  for (std::size_t at = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0; at-- > 0;) {
    // The byte after the signature is the page version, always zero; checking it rejects some
    // chance matches inside packet data.
    if (std::memcmp(tail.data() + at, "OggS", 4) != 0 || tail[at + 4] != 0) continue;
    const std::uint64_t granule = Little32(tail.data() + at + 6) |
                                  static_cast<std::uint64_t>(Little32(tail.data() + at + 10)) << 32;
    if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
    return static_cast<double>(granule) / rate;
  }
  why = "no page with a sample position was found at its end";
  return std::nullopt;
}

}  // namespace engine::sdl
