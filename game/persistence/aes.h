#pragma once
// The save cipher. AES-256-CBC with PKCS#7 padding, its key derived from a password with
// PBKDF2-HMAC-SHA1 (1000 iterations, 32 bytes) on every call, so that saves move between the
// game's platforms unchanged. The output is the cipher bytes alone: 16 * (n / 16 + 1) of them
// for n plain bytes, or their Base64.
//
// An empty password, salt or initial vector stands for the game's own, which come from the
// deployment settings at first use; any other is taken as its UTF-8 bytes. The cipher catches
// nothing: a salt under 8 bytes, a vector that is not 16 bytes, bad Base64, wrong padding (a
// wrong password, or a damaged save) or missing deployment settings all reach the caller as
// exceptions (engine::CipherError, or std::runtime_error for the settings).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Cryptography {

class AES {
 public:
  static std::string Encrypt(const std::string& plainText, const std::string& password = "",
                             const std::string& salt = "", const std::string& initialVector = "");
  static std::vector<uint8_t> EncryptToBytes(const std::string& plainText,
                                             const std::string& password = "",
                                             const std::string& salt = "",
                                             const std::string& initialVector = "");
  static std::vector<uint8_t> EncryptToBytes(const std::vector<uint8_t>& plainTextBytes,
                                             const std::string& password = "",
                                             const std::string& salt = "",
                                             const std::string& initialVector = "");

  // Takes Base64 as it may arrive through a URL or a form, with "+" turned into spaces, and
  // drops the NUL characters that fixed-size writers leave at the end of the plain text.
  static std::string Decrypt(const std::string& cipherText, const std::string& password = "",
                             const std::string& salt = "", const std::string& initialVector = "");
  // The plain text exactly as it was enciphered.
  static std::string Decrypt(const std::vector<uint8_t>& cipherTextBytes,
                             const std::string& password = "", const std::string& salt = "",
                             const std::string& initialVector = "");

  // The default password, joined from the pieces the deployment settings give at every call
  // rather than kept whole in a field.
  static std::string pass();

 private:
  // _SALT, _INITVECTOR, their bytes, and the password pieces bit1..bit5 and the final one,
  // read from the deployment settings at the first call of a runtime, so that each runtime
  // reads the settings of its own resource root.
  struct ClassValues;
  static const ClassValues& classValues();

  // The key and vector one call works with, the defaults filled in.
  struct Keying {
    std::vector<uint8_t> key;
    std::vector<uint8_t> initVector;
  };
  static Keying Resolve(const std::string& password, const std::string& salt,
                        const std::string& initialVector);
};

}  // namespace Cryptography
