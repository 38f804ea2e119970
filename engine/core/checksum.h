#pragma once
// CRC-32 (the one zlib and PNG use): finds the damage a disk or a sync tool does to stored bytes
// (flipped bits, a cut, a few bytes overwritten). It is no protection against anyone who means
// to change a file: it only tells damage from what was written.

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {
namespace checksum_detail {

// Eight tables, so that eight bytes are taken at a step instead of one: a byte at a time waits on
// the previous byte's lookup, and a flush checksums every entry of the store.
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Tables MakeCrc32Tables() {
  Tables tables{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  for (std::size_t t = 1; t < 8; ++t)
    for (std::uint32_t n = 0; n < 256; ++n)
      tables[t][n] = (tables[t - 1][n] >> 8) ^ tables[0][tables[t - 1][n] & 0xFFu];
  return tables;
}

inline constexpr Tables kCrc32Tables = MakeCrc32Tables();

constexpr std::uint32_t Byte(std::string_view bytes, std::size_t i) {
  return static_cast<unsigned char>(bytes[i]);
}

}  // namespace checksum_detail

class Checksum {
 public:
  // Chains: Crc32(b, Crc32(a)) is the checksum of a followed by b.
  static constexpr std::uint32_t Crc32(std::string_view bytes, std::uint32_t previous = 0) {
    using checksum_detail::Byte;
    const auto& t = checksum_detail::kCrc32Tables;
    std::uint32_t crc = ~previous;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
      const std::uint32_t low = crc ^ (Byte(bytes, i) | Byte(bytes, i + 1) << 8 |
                                       Byte(bytes, i + 2) << 16 | Byte(bytes, i + 3) << 24);
      crc = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^
            t[4][low >> 24] ^ t[3][Byte(bytes, i + 4)] ^ t[2][Byte(bytes, i + 5)] ^
            t[1][Byte(bytes, i + 6)] ^ t[0][Byte(bytes, i + 7)];
    }
    for (; i < bytes.size(); ++i) crc = t[0][(crc ^ Byte(bytes, i)) & 0xFFu] ^ (crc >> 8);
    return ~crc;
  }
};

// The standard check value of CRC-32, and a text long enough for the eight-byte steps.
static_assert(Checksum::Crc32("123456789") == 0xCBF43926u);
static_assert(Checksum::Crc32("The quick brown fox jumps over the lazy dog") == 0x414FA339u);
static_assert(Checksum::Crc32("dog", Checksum::Crc32("The quick brown fox jumps over the lazy ")) ==
              0x414FA339u);

}  // namespace engine
