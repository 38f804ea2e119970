/*
 * Opens font files through FreeType and turns single glyphs into premultiplied pictures. Open
 * initialises the library, loads the face and picks the strike of a colour font; Render then looks
 * up, loads and, for outlines, rasterises a glyph in that face and copies the bitmap out. The face
 * is shared state: each Render replaces its current glyph and may change its size, even though the
 * method is const. FreeType's error codes become messages for the caller.
 */
#include "tools/media/common/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <charconv>
#include <cstdio>

namespace media {
namespace {

// FT_Error_String returns null when FreeType was built without its message table, so the bare
// number is the fallback.
std::string FreeTypeReason(FT_Error error) {
  const char* text = FT_Error_String(error);
  return text ? text : "FreeType error " + std::to_string(error);
}

}  // namespace

struct FontFace::Library {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face belongs to the library and must be released before it. The null checks cover an Open
  // that failed halfway.
  ~Library() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

std::optional<char32_t> ParseCodePoint(std::string_view text) {
  if (text.starts_with("U+") || text.starts_with("u+")) text.remove_prefix(2);
  // Six digits suffice for the highest code point, 10FFFF, and cannot overflow the 32-bit value.
  if (text.empty() || text.size() > 6) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // from_chars stops at the first character it cannot use, so "1F34G" parses as 1F34 without an
  // error; comparing the end pointer is what rejects it.
  if (problem != std::errc() || end != text.data() + text.size() || value > 0x10FFFF)
    return std::nullopt;
  return static_cast<char32_t>(value);
}

std::string CodePointName(char32_t codePoint) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
  return text;
}

FontFace::FontFace(std::filesystem::path path)
    : path_(std::move(path)), library_(std::make_unique<Library>()) {}

// Defined here, where Library is a complete type, because unique_ptr needs that to delete it.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const std::filesystem::path& path, std::string* error) {
  // The constructor is private, which rules out make_unique. Owning the object from the start
  // means a failed step below releases whatever FreeType had already set up.
  std::unique_ptr<FontFace> font(new FontFace(path));
  FT_Error problem = FT_Init_FreeType(&font->library_->library);
  if (!problem)
    problem = FT_New_Face(font->library_->library, path.c_str(), 0, &font->library_->face);
  // A colour emoji font has fixed strikes only; its first is the size it was drawn at.
  if (!problem && FT_HAS_COLOR(font->library_->face) && font->library_->face->num_fixed_sizes > 0)
    problem = FT_Select_Size(font->library_->face, 0);
  if (problem) {
    if (error) *error = "cannot open the font " + path.string() + ": " + FreeTypeReason(problem);
    return nullptr;
  }
  return font;
}

bool FontFace::HasGlyph(char32_t codePoint) const {
  return FT_Get_Char_Index(library_->face, codePoint) != 0;
}

std::optional<Image> FontFace::Render(char32_t codePoint, int pixelSize, std::string* error) const {
  FT_Face face = library_->face;
  const FT_UInt glyph = FT_Get_Char_Index(face, codePoint);
  if (glyph == 0) {
    if (error) *error = path_.filename().string() + " has no glyph for " + CodePointName(codePoint);
    return std::nullopt;
  }
  const bool colour = FT_HAS_COLOR(face);
  FT_Error problem = 0;
  // A colour font keeps the strike chosen in Open. For an outline font, the width of 0 means the
  // same as the height.
  if (!colour) problem = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  if (!problem) problem = FT_Load_Glyph(face, glyph, colour ? FT_LOAD_COLOR : FT_LOAD_DEFAULT);
  // Colour strikes arrive as bitmaps already; outlines still need turning into grey coverage.
  if (!problem && face->glyph->format != FT_GLYPH_FORMAT_BITMAP)
    problem = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
  if (problem) {
    if (error)
      *error = "cannot draw " + CodePointName(codePoint) + " from " + path_.filename().string() +
               ": " + FreeTypeReason(problem);
    return std::nullopt;
  }

  // The bitmap lives in the face's glyph slot and lasts only until the next load, so its pixels
  // are copied into an Image.
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  const int width = static_cast<int>(bitmap.width);
  const int height = static_cast<int>(bitmap.rows);
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    // Rows are `pitch` bytes apart, which can be more than the pixels need and is negative for
    // bitmaps stored bottom-up, hence the signed arithmetic.
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < width; ++x) {
      Pixel& p = image.at(x, y);
      if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
        // FreeType's colour bitmaps are premultiplied already, in blue-green-red order.
        const unsigned char* bgra = row + x * 4;
        p.a = bgra[3] / 255.0f;
        // A premultiplied channel may not exceed its alpha; the minimum enforces that for the
        // blending that follows.
        p.r = std::min(bgra[2] / 255.0f, p.a);
        p.g = std::min(bgra[1] / 255.0f, p.a);
        p.b = std::min(bgra[0] / 255.0f, p.a);
      } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        const float coverage = row[x] / 255.0f;
        // White premultiplied by its coverage is the coverage in all four channels.
        p = {coverage, coverage, coverage, coverage};
      } else {
        if (error)
          *error = CodePointName(codePoint) + " came in a bitmap kind the tools do not read";
        return std::nullopt;
      }
    }
  }
  return image;
}

}  // namespace media
