/*
 * Wraps OpenSSL's PBKDF2 and AES-256-CBC and implements Base64 by hand. The public functions check
 * sizes first, then hand over to OpenSSL, whose lengths are ints; encryption and decryption share
 * RunAes and differ by one flag. Failures surface as CipherError, and the OpenSSL error queue is
 * emptied on the way so that one failure's reason does not show up in the next. The Base64 decoder
 * reads a table built at compile time from the encoder's alphabet, so the two cannot disagree.
 */
#include "engine/crypto/cipher.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <array>
#include <climits>
#include <memory>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Digit values run from 0 to 63, so 0xff cannot be mistaken for one. '=' also maps to it, which is
// how misplaced padding is caught.
constexpr std::uint8_t kNotInAlphabet = 0xff;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
  std::array<std::uint8_t, 256> table{};
  table.fill(kNotInAlphabet);
  for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}
constexpr std::array<std::uint8_t, 256> kDecodeTable = MakeDecodeTable();

// The reason OpenSSL gives for its latest failure, with its queue emptied so that the next
// failure reports its own.
std::string OpenSslReason() {
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return "no reason given";
  char buffer[256];
  ERR_error_string_n(code, buffer, sizeof(buffer));
  return buffer;
}

// Fetched once: looking the algorithm up again on every call costs more than a small save.
const EVP_CIPHER* Aes256Cbc() {
  // Initialised once, even with several threads calling, and kept for the life of the process. A
  // failed fetch is kept too, so each later call throws.
  static EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
  if (!cipher) throw CipherError("Cipher: AES-256-CBC is not available: " + OpenSslReason());
  return cipher;
}

// Lets unique_ptr release the context on every way out of RunAes, the throws included.
struct ContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

void CheckKeyAndIv(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
  if (key.size() != Cipher::kKeySize)
    throw CipherError("Cipher: the AES key is " + std::to_string(key.size()) +
                      " bytes; it must be " + std::to_string(Cipher::kKeySize));
  if (iv.size() != Cipher::kBlockSize)
    throw CipherError("Cipher: the initial vector is " + std::to_string(iv.size()) +
                      " bytes; it must be " + std::to_string(Cipher::kBlockSize));
}

// Expects a key and vector already checked by CheckKeyAndIv: OpenSSL receives bare pointers and
// reads as many bytes as the algorithm needs.
std::vector<std::uint8_t> RunAes(bool encrypt, std::span<const std::uint8_t> key,
                                 std::span<const std::uint8_t> iv,
                                 std::span<const std::uint8_t> input) {
  const char* const action = encrypt ? "encrypting" : "decrypting";
  // Leaves room for one more block, so that the input length and the padded total both fit in an
  // int.
  if (input.size() > static_cast<std::size_t>(INT_MAX) - Cipher::kBlockSize)
    throw CipherError(std::string("Cipher: too much data for ") + action);
  const std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
  if (!context ||
      !EVP_CipherInit_ex2(context.get(), Aes256Cbc(), key.data(), iv.data(), encrypt, nullptr))
    throw CipherError(std::string("Cipher: ") + action + " could not start: " + OpenSslReason());

  // One spare block is enough in both directions. Encrypting 33 bytes gives a buffer of 49: the
  // update writes 32, the final step 16, and the resize leaves 48. Decrypting those 48, the update
  // writes 32 and holds back the last block, and the final step adds the 1 byte left after the
  // padding.
  std::vector<std::uint8_t> output(input.size() + Cipher::kBlockSize);
  int written = 0;
  // An empty span may hold a null pointer; this gives OpenSSL a real address to go with the length
  // 0.
  static const std::uint8_t kNothing = 0;
  if (!EVP_CipherUpdate(context.get(), output.data(), &written,
                        input.empty() ? &kNothing : input.data(), static_cast<int>(input.size())))
    throw CipherError(std::string("Cipher: ") + action + " failed: " + OpenSslReason());
  int last = 0;
  // When decrypting, this is where the padding is checked, so output must not be returned before
  // it succeeds.
  if (!EVP_CipherFinal_ex(context.get(), output.data() + written, &last)) {
    // The message below does not use OpenSSL's reason, so the queue is emptied here instead of by
    // OpenSslReason.
    ERR_clear_error();
    throw CipherError("Cipher: the padding is wrong: a wrong key or vector, or damaged data");
  }
  output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
  return output;
}

}  // namespace

std::vector<std::uint8_t> Cipher::Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                                 std::span<const std::uint8_t> salt, int iterations,
                                                 std::size_t length) {
  // All the limits are checked before the buffer is allocated and before sizes are cast to int, so
  // no length is cut short.
  if (salt.size() < kMinSaltSize)
    throw CipherError("Cipher: the salt is " + std::to_string(salt.size()) +
                      " bytes; it must be at least " + std::to_string(kMinSaltSize));
  if (iterations < 1) throw CipherError("Cipher: PBKDF2 needs at least one iteration");
  if (length == 0 || length > static_cast<std::size_t>(INT_MAX))
    throw CipherError("Cipher: PBKDF2 cannot derive " + std::to_string(length) + " bytes");
  if (password.size() > static_cast<std::size_t>(INT_MAX) ||
      salt.size() > static_cast<std::size_t>(INT_MAX))
    throw CipherError("Cipher: the password or salt is too long");

  std::vector<std::uint8_t> key(length);
  // An empty password is accepted; as in RunAes, it is passed as a real address with length 0.
  static const char kEmpty = 0;
  const char* const passwordText =
      password.empty() ? &kEmpty : reinterpret_cast<const char*>(password.data());
  if (!PKCS5_PBKDF2_HMAC(passwordText, static_cast<int>(password.size()), salt.data(),
                         static_cast<int>(salt.size()), iterations, EVP_sha1(),
                         static_cast<int>(length), key.data()))
    throw CipherError("Cipher: PBKDF2 failed: " + OpenSslReason());
  return key;
}

std::vector<std::uint8_t> Cipher::AesCbcEncrypt(std::span<const std::uint8_t> key32,
                                                std::span<const std::uint8_t> iv16,
                                                std::span<const std::uint8_t> plain) {
  CheckKeyAndIv(key32, iv16);
  return RunAes(true, key32, iv16, plain);
}

std::vector<std::uint8_t> Cipher::AesCbcDecrypt(std::span<const std::uint8_t> key32,
                                                std::span<const std::uint8_t> iv16,
                                                std::span<const std::uint8_t> cipher) {
  CheckKeyAndIv(key32, iv16);
  // Padding always adds at least one byte, so even an empty plain text encrypts to a whole block
  // and an empty cipher text cannot be genuine output.
  if (cipher.empty() || cipher.size() % kBlockSize != 0)
    throw CipherError("Cipher: the cipher text is " + std::to_string(cipher.size()) +
                      " bytes; it must be a non-zero multiple of " + std::to_string(kBlockSize));
  return RunAes(false, key32, iv16, cipher);
}

std::string Cipher::Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes make 24 bits, read back as four 6-bit digits from the top down.
    const std::uint32_t group = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    text += kAlphabet[group >> 18];
    text += kAlphabet[group >> 12 & 63];
    text += kAlphabet[group >> 6 & 63];
    text += kAlphabet[group & 63];
  }
  const std::size_t rest = bytes.size() - i;
  // One or two bytes are left over, and the missing ones count as zero. For "foob" the rest is 'b'
  // (0x62): the group 0x620000 gives digits 24 and 32, so "Yg" and then "==".
  if (rest > 0) {
    const std::uint32_t group = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
    text += kAlphabet[group >> 18];
    text += kAlphabet[group >> 12 & 63];
    text += rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
    text += '=';
  }
  return text;
}

std::vector<std::uint8_t> Cipher::Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0)
    throw CipherError("Cipher: Base64 text of " + std::to_string(text.size()) +
                      " characters; the length must be a multiple of 4");
  std::size_t padding = 0;
  // A non-empty text has at least 4 characters here, so looking at the second last is within
  // bounds. At most two '=' count as padding; a third, as in "Z===", is looked up as a digit and
  // refused.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  const std::size_t digits = text.size() - padding;
  std::uint32_t group = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const std::uint8_t value = kDecodeTable[static_cast<unsigned char>(text[i])];
    if (value == kNotInAlphabet)
      throw CipherError("Cipher: Base64 text has " +
                        std::string(text[i] == '=' ? "padding before its end" : "a bad character") +
                        " at position " + std::to_string(i));
    group = group << 6 | value;
    // Four digits fill 24 bits, which are written out as three bytes; the group then restarts, so
    // what remains after the loop belongs to the padded last group alone.
    if (i % 4 == 3) {
      bytes.push_back(static_cast<std::uint8_t>(group >> 16));
      bytes.push_back(static_cast<std::uint8_t>(group >> 8));
      bytes.push_back(static_cast<std::uint8_t>(group));
      group = 0;
    }
  }
  // Bits the padding stands over must be zero, or two texts would decode to the same bytes.
  if (padding == 2) {
    // Two digits hold 12 bits, of which the byte takes the upper 8. "Zg==" gives 0x660, so 0x66 or
    // 'f'; "Zh==" gives 0x661 and is refused.
    if (group & 0x0f) throw CipherError("Cipher: Base64 padding covers bits that are not zero");
    bytes.push_back(static_cast<std::uint8_t>(group >> 4));
  } else if (padding == 1) {
    // Three digits hold 18 bits, of which two bytes take the upper 16. "Zm8=" gives 0x199bc:
    // shifted by 10 that is 0x66, by 2 the low byte is 0x6f, so "fo".
    if (group & 0x03) throw CipherError("Cipher: Base64 padding covers bits that are not zero");
    bytes.push_back(static_cast<std::uint8_t>(group >> 10));
    bytes.push_back(static_cast<std::uint8_t>(group >> 2));
  }
  return bytes;
}

}  // namespace engine
