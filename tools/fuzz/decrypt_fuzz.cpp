// Feeds arbitrary text to the save cipher's Decrypt with fixed settings: it must answer or throw
// CipherError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/crypto/cipher.h"
#include "game/persistence/aes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    Cryptography::AES::Decrypt(text, "fuzzing password", "fuzzing salt", "0123456789abcdef");
  } catch (const engine::CipherError&) {
  }
  return 0;
}
