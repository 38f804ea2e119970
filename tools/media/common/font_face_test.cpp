/*
 * Checks the reading and printing of code points, then opening a font and rendering from it,
 * including that a failure gives an empty result and names the missing file or code point in the
 * caller's error string.
 */
#include "tools/media/common/font_face.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace media {
namespace {

constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

TEST(MediaFontFaceTest, CodePointsReadAsHexadecimalWithOrWithoutUPlus) {
  struct Case {
    const char* text;
    std::optional<char32_t> expected;
  };
  // The last Unicode code point is 10FFFF, so 110000 must fail although each digit is valid; a
  // bare prefix, a stray letter or a trailing space must fail too, not give a partial value.
  const Case cases[] = {{"1F34E", U'\U0001F34E'}, {"U+2615", U'\u2615'},   {"2b50", U'\u2B50'},
                        {"", std::nullopt},       {"1F34G", std::nullopt}, {"110000", std::nullopt},
                        {"U+", std::nullopt},     {"1F34E ", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseCodePoint(c.text), c.expected) << c.text;
  EXPECT_EQ(CodePointName(U'\U0001F34E'), "U+1F34E");
  // 0x3F has two hexadecimal digits, so this pins the padding to four.
  EXPECT_EQ(CodePointName(U'?'), "U+003F");
}

TEST(MediaFontFaceTest, AnEmojiComesInColourAtTheFontsSizeAndAMissingOneIsNamed) {
  // The font belongs to the system, so a machine without it skips the test instead of failing.
  if (!std::filesystem::exists(kEmojiFont)) GTEST_SKIP() << kEmojiFont << " is not installed";
  std::string error;
  const auto font = FontFace::Open(kEmojiFont, &error);
  ASSERT_NE(font, nullptr) << error;
  const auto apple = font->Render(U'\U0001F34E', 0, &error);
  ASSERT_TRUE(apple) << error;
  EXPECT_EQ(apple->height(), 128);
  // A red apple: its middle is opaque and mostly red, straight from the colour bitmap.
  const Pixel middle = apple->at(apple->width() / 2, apple->height() / 2);
  EXPECT_GT(middle.a, 0.99f);
  EXPECT_GT(middle.r, middle.g + 0.3f);

  EXPECT_FALSE(font->HasGlyph(U'\U000E0100'));
  EXPECT_FALSE(font->Render(U'\U000E0100', 0, &error));
  EXPECT_NE(error.find("U+E0100"), std::string::npos) << error;
}

TEST(MediaFontFaceTest, AMissingFontFileIsAClearError) {
  std::string error;
  EXPECT_EQ(FontFace::Open("/nonexistent/font.ttf", &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
}

}  // namespace
}  // namespace media
