/*
 * Checks the cipher against fixed expected output, round trips, output sizes, altered Base64, bad
 * input and absent settings. Each test runs in a headless world with the resource root set to the
 * game's assets, so that empty arguments find their defaults there. The last test swaps that root
 * for one without settings.
 */
#include "game/persistence/aes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/core/runtime_reset.h"
#include "engine/crypto/cipher.h"
#include "engine/resources/resources.h"

namespace {

using Cryptography::AES;

class AESTest : public ::testing::Test {
 protected:
  // Members are built before the constructor body runs, so the world already exists when the root
  // is set.
  AESTest() { engine::Resources::SetRoot(LUMARITH_ASSETS_DIR); }
  engine::HeadlessWorld world;
};

std::size_t CodePoints(const std::string& utf8) {
  std::size_t count = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "é" is C3 A9 and
  // counts once.
  for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
  return count;
}

TEST_F(AESTest, DefaultPasswordIsFortyOneCharactersWithOneOutsideAscii) {
  const std::string pass = AES::pass();
  EXPECT_EQ(CodePoints(pass), 41u);
  EXPECT_GT(pass.size(), 41u);
}

// Worked out independently (PBKDF2-HMAC-SHA1 then AES-256-CBC) so that saves made elsewhere
// with the same settings open here.
TEST_F(AESTest, MatchesTheStandardConstruction) {
  EXPECT_EQ(AES::Encrypt("Lumarith save", "correct horse"), "sseP4DSt0oj1ZwYOoQppOw==");
  // Passing salt and vector explicitly must give the same text as the defaults, which pins the
  // values in the deployment settings. Changing them there breaks the line above.
  EXPECT_EQ(AES::Encrypt("Lumarith save", "correct horse", "Tq3wLp9x", "Hu7#kVb2rN5yc!Wd"),
            "sseP4DSt0oj1ZwYOoQppOw==");
}

TEST_F(AESTest, RoundTripsEveryKindOfText) {
  // The fixed seed gives the same large text on every run.
  std::mt19937 random(7);
  std::string large(50 * 1024, '\0');
  for (char& c : large) c = static_cast<char>('a' + random() % 26);
  const std::string texts[] = {"",
                               "x",
                               "exactly sixteen!",
                               "Crème brûlée, 寿司 and 🍣",
                               "{\"coins\":120,\"families\":[1,2,3]}",
                               large};
  for (const std::string& text : texts) {
    EXPECT_EQ(AES::Decrypt(AES::Encrypt(text)), text);
    EXPECT_EQ(AES::Decrypt(AES::Encrypt(text, "mine"), "mine"), text);
    EXPECT_EQ(AES::Decrypt(AES::EncryptToBytes(text, "mine", "other salt", "0123456789abcdef"),
                           "mine", "other salt", "0123456789abcdef"),
              text);
    // Padding always adds at least one byte, so the 16-byte text takes 32 bytes, not 16.
    EXPECT_EQ(AES::EncryptToBytes(text).size(), 16 * (text.size() / 16 + 1));
  }
}

TEST_F(AESTest, EmptyTextIsOneBlock) {
  // No plain bytes still give 16 bytes of padding, and Base64 writes 16 bytes as 24 characters.
  EXPECT_EQ(AES::Encrypt("").size(), 24u);
}

TEST_F(AESTest, SpacesInBase64StandForPlusSigns) {
  std::string cipher;
  std::string plain = "a";
  // Find a cipher text with a '+' in it so that the case is really exercised.
  while (cipher.find('+') == std::string::npos) {
    // Each added letter changes the cipher text, so the loop tries new Base64 until a plus turns
    // up.
    plain += "a";
    cipher = AES::Encrypt(plain);
  }
  for (char& c : cipher)
    if (c == '+') c = ' ';
  EXPECT_EQ(AES::Decrypt(cipher), plain);
}

TEST_F(AESTest, TrailingNulsAreDroppedFromDecipheredText) {
  const std::string padded = std::string("record") + std::string(5, '\0');
  EXPECT_EQ(AES::Decrypt(AES::Encrypt(padded)), "record");
  // EncryptToBytes returns a vector, which selects the Decrypt overload that keeps the NULs.
  EXPECT_EQ(AES::Decrypt(AES::EncryptToBytes(padded)), padded);
}

TEST_F(AESTest, FailuresReachTheCaller) {
  const std::string cipher = AES::Encrypt("secret", "right");
  // A wrong key shows only through the padding, which random bytes can match by chance. These
  // inputs are fixed, so the outcome is the same each run; new strings here could behave
  // differently.
  EXPECT_THROW(AES::Decrypt(cipher, "wrong"), engine::CipherError);
  EXPECT_THROW(AES::Encrypt("x", "", "short"), engine::CipherError);
  EXPECT_THROW(AES::Encrypt("x", "", "", "not sixteen"), engine::CipherError);
  EXPECT_THROW(AES::Decrypt("not*base64!"), engine::CipherError);
  // 15 bytes cannot be whole 16-byte blocks.
  EXPECT_THROW(AES::Decrypt(std::vector<uint8_t>(15, 1)), engine::CipherError);
}

// Damaged saves of every shape: whatever comes in, Decrypt answers or throws CipherError.
TEST_F(AESTest, RandomAndDamagedInputNeverCrashes) {
  std::mt19937 random(11);
  const std::string good = AES::Encrypt("the collection record", "pw");
  for (int i = 0; i < 300; ++i) {
    std::string input = good;
    // Even rounds overwrite one character of a good cipher text, while odd rounds use 0 to 63
    // random bytes. An exception of another type escapes the catch and fails the test.
    if (i % 2 == 0) {
      input[random() % input.size()] = static_cast<char>(random());
    } else {
      input.resize(random() % 64);
      for (char& c : input) c = static_cast<char>(random());
    }
    try {
      AES::Decrypt(input, "pw");
    } catch (const engine::CipherError&) {
    }
  }
}

TEST_F(AESTest, MissingSettingsAreAnErrorNotAWeakDefault) {
  // A fresh runtime reads the deployment settings again, here from a root that has none.
  engine::RuntimeReset::RunAll();
  engine::LogCapture log(false);
  engine::Resources::SetRoot(LUMARITH_TEST_BINARY_DIR);
  // The empty password, salt and vector force Resolve to read the settings. The log is checked
  // too, since the exception type alone does not tell the cause.
  EXPECT_THROW(AES::Encrypt("x"), std::runtime_error);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "deployment settings"));
}

}  // namespace
