/*
 * Checks the cipher functions against published vectors, by round trips, and by the messages their
 * refusals carry. The published values tie the results to the standards, which a round trip alone
 * would not: an encoder and decoder sharing a mistake would still agree. Refusal tests run a call
 * through MessageOf and look for a fragment of the text, so rewording an error in the cipher code
 * can break them.
 */
#include "engine/crypto/cipher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies by length, so zero bytes inside the text are kept.
Bytes FromText(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// Reads two digits per byte; an odd digit at the end is dropped.
Bytes FromHex(std::string_view hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(
        static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

// Returns the message of the CipherError thrown by the call. A call that does not throw yields "no
// error", which contains none of the expected fragments, so the test fails; an exception of
// another type passes through and fails it too.
std::string MessageOf(auto&& call) {
  try {
    call();
  } catch (const CipherError& e) {
    return e.what();
  }
  return "no error";
}

TEST(CipherPbkdf2, MatchesTheRfc6070Vector) {
  // RFC 6070's other vectors use salts of 4 and 5 bytes, which the save platform refuses.
  EXPECT_EQ(Cipher::Pbkdf2HmacSha1(FromText("passwordPASSWORDpassword"),
                                   FromText("saltSALTsaltSALTsaltSALTsaltSALTsalt"), 4096, 25),
            FromHex("3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"));
}

TEST(CipherPbkdf2, RefusesWhatThePlatformRefuses) {
  EXPECT_THAT(
      MessageOf([] { Cipher::Pbkdf2HmacSha1(FromText("password"), FromText("salt"), 1, 20); }),
      testing::HasSubstr("salt is 4 bytes; it must be at least 8"));
  EXPECT_THROW(Cipher::Pbkdf2HmacSha1(FromText("p"), FromText("12345678"), 0, 20), CipherError);
  EXPECT_THROW(Cipher::Pbkdf2HmacSha1(FromText("p"), FromText("12345678"), 1, 0), CipherError);
  // An empty password is allowed, unlike a short salt, no iterations or a zero length.
  EXPECT_EQ(Cipher::Pbkdf2HmacSha1({}, FromText("12345678"), 1, 32).size(), 32u);
}

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt); PKCS#7 then adds one block of padding.
const Bytes kNistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
// These constants are built when the program starts, by FromHex, and shared by the AES tests
// below.
const Bytes kNistIv = FromHex("000102030405060708090a0b0c0d0e0f");
const Bytes kNistPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const Bytes kNistCipher = FromHex(
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

TEST(CipherAes, MatchesTheNistVectorAndPadsOneWholeBlock) {
  const Bytes cipher = Cipher::AesCbcEncrypt(kNistKey, kNistIv, kNistPlain);
  // The plain text is 64 bytes, exactly four blocks, so the padding adds a fifth: 16 * (64 / 16 +
  // 1) = 80. Only the first 64 bytes can be compared with the published cipher text.
  ASSERT_EQ(cipher.size(), 80u);
  EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 64), kNistCipher);
  EXPECT_EQ(Cipher::AesCbcDecrypt(kNistKey, kNistIv, cipher), kNistPlain);
}

TEST(CipherAes, RoundTripsEveryLengthAroundABlock) {
  // Covers the empty text and both sides of one and two blocks: 15 bytes give 16, 16 give 32, 31
  // give 32 and 32 give 48.
  for (std::size_t n = 0; n <= 33; ++n) {
    const Bytes plain(n, static_cast<std::uint8_t>(n));
    const Bytes cipher = Cipher::AesCbcEncrypt(kNistKey, kNistIv, plain);
    EXPECT_EQ(cipher.size(), 16 * (n / 16 + 1));
    EXPECT_EQ(Cipher::AesCbcDecrypt(kNistKey, kNistIv, cipher), plain);
  }
}

TEST(CipherAes, RejectsBadKeysVectorsLengthsAndPadding) {
  // Five bytes fit in one block with eleven of padding, so a change to the key or the cipher text
  // scrambles the padding as well. The inputs are fixed, so the outcome is the same on every run.
  const Bytes cipher = Cipher::AesCbcEncrypt(kNistKey, kNistIv, FromText("cubes"));
  Bytes otherKey = kNistKey;
  otherKey[0] ^= 1;
  Bytes damagedPadding = cipher;
  damagedPadding.back() ^= 0x80;
  struct Case {
    std::function<void()> call;
    const char* fragment;
  };
  // The size cases pass the cipher text as data for both directions; its content does not matter,
  // since the key and vector are checked first.
  const std::vector<Case> cases = {
      {[&] { Cipher::AesCbcEncrypt(Bytes(31), kNistIv, cipher); }, "key is 31 bytes"},
      {[&] { Cipher::AesCbcDecrypt(Bytes(33), kNistIv, cipher); }, "key is 33 bytes"},
      {[&] { Cipher::AesCbcEncrypt(kNistKey, Bytes(15), cipher); }, "vector is 15 bytes"},
      {[&] { Cipher::AesCbcDecrypt(kNistKey, Bytes(17), cipher); }, "vector is 17 bytes"},
      {[&] { Cipher::AesCbcDecrypt(kNistKey, kNistIv, Bytes(15)); }, "multiple of 16"},
      {[&] { Cipher::AesCbcDecrypt(kNistKey, kNistIv, Bytes()); }, "multiple of 16"},
      {[&] { Cipher::AesCbcDecrypt(otherKey, kNistIv, cipher); }, "padding is wrong"},
      {[&] { Cipher::AesCbcDecrypt(kNistKey, kNistIv, damagedPadding); }, "padding is wrong"},
  };
  for (const Case& c : cases) EXPECT_THAT(MessageOf(c.call), testing::HasSubstr(c.fragment));
}

TEST(CipherBase64, MatchesTheRfc4648Vectors) {
  // The last two go beyond plain letters: the bytes fb ff bf give digits 62, 63, 62, 63, the two
  // symbols of the alphabet, and the explicit length 2 keeps zero bytes that a C string would end
  // at.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff\xbf", "+/+/"},
      {std::string("\0\0", 2), "AAA="},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Cipher::Base64Encode(FromText(plain)), encoded);
    EXPECT_EQ(Cipher::Base64Decode(encoded), FromText(plain)) << encoded;
  }
}

TEST(CipherBase64, DecodingIsStrict) {
  // Each text breaks one rule of the decoder. '-' and '_' belong to the URL-safe alphabet, which
  // is not accepted, and the last two texts have set bits under their padding.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"Zg=", "multiple of 4"},
      {"Zm9vY", "multiple of 4"},
      {"Zm9v!A==", "bad character at position 4"},
      {"Zm 9", "bad character"},
      {"Zm9-", "bad character"},
      {"Zm9_", "bad character"},
      {"Z===", "padding before its end"},
      {"====", "padding before its end"},
      {"Zg==Zg==", "padding before its end"},
      {"=Zg=", "padding before its end"},
      {"Zh==", "not zero"},
      {"Zm9=", "not zero"},
  };
  // A named capture: clang before 16 cannot capture a structured binding.
  for (const auto& [text, fragment] : cases)
    EXPECT_THAT(MessageOf([&text = text] { Cipher::Base64Decode(text); }),
                testing::HasSubstr(fragment))
        << text;
}

TEST(CipherBase64, RoundTripsEveryByte) {
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  // Growing prefixes from 0 to 256 bytes give every remainder modulo 3, so each form of padding is
  // exercised, and the longest holds every byte value.
  for (std::size_t n = 0; n <= all.size(); ++n) {
    const Bytes part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_EQ(Cipher::Base64Decode(Cipher::Base64Encode(part)), part);
  }
}

}  // namespace
}  // namespace engine
