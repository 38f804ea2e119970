#pragma once
// Glyphs as pictures, through FreeType: a colour emoji font gives its glyphs in full colour at
// the font's own fixed size; an outline font gives white coverage at the size asked for, to be
// tinted by the caller.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tools/media/common/image.h"

namespace media {

// "1F34E" (hexadecimal, an optional "U+" in front) as a code point; nullopt for anything that
// is not one.
std::optional<char32_t> ParseCodePoint(std::string_view text);
// U+1F34E style, for messages.
std::string CodePointName(char32_t codePoint);

class FontFace {
 public:
  // nullptr, with `error` naming the file and FreeType's reason, when it cannot be opened.
  static std::unique_ptr<FontFace> Open(const std::filesystem::path& path, std::string* error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool HasGlyph(char32_t codePoint) const;
  // The glyph's picture, premultiplied: a colour font ignores `pixelSize` and answers at its
  // fixed strike. nullopt, with `error` naming the code point, when the font has no glyph for
  // it or FreeType cannot draw it.
  std::optional<Image> Render(char32_t codePoint, int pixelSize, std::string* error) const;

 private:
  struct Library;
  explicit FontFace(std::filesystem::path path);

  std::filesystem::path path_;
  std::unique_ptr<Library> library_;
};

}  // namespace media
