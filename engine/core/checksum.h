#pragma once
// CRC-32 (the one zlib and PNG use): finds the damage a disk or a sync tool does to stored bytes
// (flipped bits, a cut, a few bytes overwritten). It is no protection against anyone who means
// to change a file: it only tells damage from what was written.

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {
namespace checksum_detail {

constexpr std::array<std::uint32_t, 256> MakeCrc32Table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

inline constexpr std::array<std::uint32_t, 256> kCrc32Table = MakeCrc32Table();

}  // namespace checksum_detail

class Checksum {
 public:
  // Chains: Crc32(b, Crc32(a)) is the checksum of a followed by b.
  static constexpr std::uint32_t Crc32(std::string_view bytes, std::uint32_t previous = 0) {
    std::uint32_t crc = ~previous;
    for (const char ch : bytes)
      crc = checksum_detail::kCrc32Table[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^
            (crc >> 8);
    return ~crc;
  }
};

// The standard check value of CRC-32.
static_assert(Checksum::Crc32("123456789") == 0xCBF43926u);

}  // namespace engine
