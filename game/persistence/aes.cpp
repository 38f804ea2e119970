/*
 * Enciphers and deciphers text or bytes with a key and vector worked out anew for each call. Every
 * such call ends in Resolve, which fills in whichever of password, salt and vector were left
 * empty, and then hands over to engine::Cipher. The string forms wrap the byte forms and add the
 * Base64 step. The defaults come from classValues, which loads the deployment settings once per
 * runtime and refuses an incomplete set, so a call that passes all three arguments never touches
 * the settings.
 */
#include "game/persistence/aes.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/crypto/cipher.h"
#include "game/persistence/deployment_settings.h"

namespace Cryptography {

struct AES::ClassValues {
  bool read = false;
  std::string _SALT;
  std::string _INITVECTOR;
  std::vector<uint8_t> _saltBytes;
  std::vector<uint8_t> _initVectorBytes;
  std::string bit1;
  std::string bit2;
  std::string bit3;
  std::string bit4;
  std::string bit5;
  std::string bit6;
};

namespace {

constexpr int kIterations = 1000;
constexpr std::size_t kPasswordPieces = 5;

using Bytes = std::vector<uint8_t>;

// Views the text without copying it, so the string must outlive the span.
std::span<const uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

[[noreturn]] void FailSettings(const std::string& problem) {
  const std::string message = "AES: the deployment settings " + problem;
  engine::Log::Error(message);
  throw std::runtime_error(message);
}

}  // namespace

const AES::ClassValues& AES::classValues() {
  // The cache belongs to the current runtime, not to the process. Once it is filled, a change of
  // resource root within the same runtime has no effect here.
  ClassValues& cached = engine::Runtime::Current().Get<ClassValues>();
  if (cached.read) return cached;
  const DeploymentSettings settings = DeploymentSettings::Load();
  const auto& pieces = settings.cipherPasswordPieces;
  // The count is checked first because the fixed indexes 0 to 4 below rely on it.
  if (pieces.size() != kPasswordPieces)
    FailSettings("hold " + std::to_string(pieces.size()) + " cipher password pieces, not " +
                 std::to_string(kPasswordPieces));
  if (settings.cipherPasswordTail.empty() ||
      std::any_of(pieces.begin(), pieces.end(), [](const auto& p) { return p.empty(); }))
    FailSettings("hold an empty cipher password piece");
  if (settings.cipherSalt.empty() || settings.cipherInitVector.empty())
    FailSettings("lack the cipher salt or initial vector");

  cached._SALT = settings.cipherSalt;
  cached._INITVECTOR = settings.cipherInitVector;
  cached._saltBytes = Bytes(cached._SALT.begin(), cached._SALT.end());
  cached._initVectorBytes = Bytes(cached._INITVECTOR.begin(), cached._INITVECTOR.end());
  cached.bit1 = pieces[0];
  cached.bit2 = pieces[1];
  cached.bit3 = pieces[2];
  cached.bit4 = pieces[3];
  cached.bit5 = pieces[4];
  cached.bit6 = settings.cipherPasswordTail;
  // Set last: if loading or a check above throws, the flag stays false and the next call reads the
  // settings again.
  cached.read = true;
  return cached;
}

AES::Keying AES::Resolve(const std::string& password, const std::string& salt,
                         const std::string& initialVector) {
  Keying keying;
  // Either branch yields a view, of the cached bytes or of the caller's string, and both outlive
  // the derivation below.
  const std::span<const uint8_t> saltBytes =
      salt.empty() ? std::span<const uint8_t>(classValues()._saltBytes) : BytesOf(salt);
  // pass() returns a temporary, which lives until the end of this full expression, so the span
  // over it holds for the whole derivation.
  keying.key = password.empty()
                   ? engine::Cipher::Pbkdf2HmacSha1(BytesOf(pass()), saltBytes, kIterations,
                                                    engine::Cipher::kKeySize)
                   : engine::Cipher::Pbkdf2HmacSha1(BytesOf(password), saltBytes, kIterations,
                                                    engine::Cipher::kKeySize);
  keying.initVector = initialVector.empty() ? classValues()._initVectorBytes
                                            : Bytes(initialVector.begin(), initialVector.end());
  return keying;
}

std::string AES::Encrypt(const std::string& plainText, const std::string& password,
                         const std::string& salt, const std::string& initialVector) {
  return engine::Cipher::Base64Encode(EncryptToBytes(plainText, password, salt, initialVector));
}

std::vector<uint8_t> AES::EncryptToBytes(const std::string& plainText, const std::string& password,
                                         const std::string& salt,
                                         const std::string& initialVector) {
  const Keying keying = Resolve(password, salt, initialVector);
  return engine::Cipher::AesCbcEncrypt(keying.key, keying.initVector, BytesOf(plainText));
}

std::vector<uint8_t> AES::EncryptToBytes(const std::vector<uint8_t>& plainTextBytes,
                                         const std::string& password, const std::string& salt,
                                         const std::string& initialVector) {
  const Keying keying = Resolve(password, salt, initialVector);
  return engine::Cipher::AesCbcEncrypt(keying.key, keying.initVector, plainTextBytes);
}

std::string AES::Decrypt(const std::string& cipherText, const std::string& password,
                         const std::string& salt, const std::string& initialVector) {
  std::string base64 = cipherText;
  // Base64 has no space in its alphabet, so each space can be turned back into a plus without
  // ambiguity.
  std::replace(base64.begin(), base64.end(), ' ', '+');
  std::string plain = Decrypt(engine::Cipher::Base64Decode(base64), password, salt, initialVector);
  // For "record" and five NULs the last other character is at 5, so erasing starts at 6. If there
  // is none, npos + 1 wraps to 0 and the whole text is cleared, which also covers an empty result.
  plain.erase(plain.find_last_not_of('\0') + 1);
  return plain;
}

std::string AES::Decrypt(const std::vector<uint8_t>& cipherTextBytes, const std::string& password,
                         const std::string& salt, const std::string& initialVector) {
  const Keying keying = Resolve(password, salt, initialVector);
  // No trimming in this overload: NULs at the end of the plain text are kept, as binary content
  // needs.
  const Bytes plain = engine::Cipher::AesCbcDecrypt(keying.key, keying.initVector, cipherTextBytes);
  return std::string(plain.begin(), plain.end());
}

std::string AES::pass() {
  const ClassValues& v = classValues();
  return v.bit1 + v.bit2 + v.bit3 + v.bit4 + v.bit5 + v.bit6;
}

}  // namespace Cryptography
