#pragma once
// The few cryptographic operations saves need: a password-derived key, AES-256 in CBC mode
// with PKCS#7 padding, and Base64. Every failure throws CipherError with a message that says
// what was wrong; nothing here logs.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Cipher {
 public:
  static constexpr std::size_t kKeySize = 32;
  static constexpr std::size_t kBlockSize = 16;
  // The platform our saves come from refuses salts shorter than this; so do we, so that a
  // save one side can open the other can too.
  static constexpr std::size_t kMinSaltSize = 8;

  // PBKDF2 with HMAC-SHA1 (RFC 2898). Throws for a salt under kMinSaltSize bytes, fewer than
  // one iteration or a zero length.
  static std::vector<std::uint8_t> Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                                  std::span<const std::uint8_t> salt,
                                                  int iterations, std::size_t length);

  // AES-256-CBC with PKCS#7 padding: the output is 16 * (n / 16 + 1) bytes for n plain bytes.
  // Throws for a key that is not 32 bytes or an iv that is not 16.
  static std::vector<std::uint8_t> AesCbcEncrypt(std::span<const std::uint8_t> key32,
                                                 std::span<const std::uint8_t> iv16,
                                                 std::span<const std::uint8_t> plain);
  // Also throws for a cipher text that is not whole blocks or whose padding is wrong, which is
  // what a wrong key or damaged data look like.
  static std::vector<std::uint8_t> AesCbcDecrypt(std::span<const std::uint8_t> key32,
                                                 std::span<const std::uint8_t> iv16,
                                                 std::span<const std::uint8_t> cipher);

  // Standard alphabet, "=" padding, no line breaks.
  static std::string Base64Encode(std::span<const std::uint8_t> bytes);
  // Strict: throws for a character outside the alphabet (whitespace included), a length that is
  // not a multiple of 4, or padding anywhere but the end or over bits that are not zero.
  static std::vector<std::uint8_t> Base64Decode(std::string_view text);
};

}  // namespace engine
