/*
 * Opens one font in two libraries: HarfBuzz turns text into positioned glyphs, and FreeType
 * supplies the metrics and the glyph bitmaps. Load reads the file, starts FreeType, then HarfBuzz,
 * and measures the digits last; a failure on the way returns null, and Libraries frees whatever
 * had been made. Shaping reuses one HarfBuzz font and buffer, and Rasterise reuses FreeType's
 * current size and glyph slot, all without a lock, so calls on one face must not overlap.
 */
#include "engine/backend/sdl/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/regular_file.h"

namespace engine::sdl {
namespace {

// Figures as the face draws them in running text, proportional, so "11" reads as one number;
// kerning and the rest of the face's defaults stay on.
const std::array<hb_feature_t, 1> kProportional{{{HB_TAG('t', 'n', 'u', 'm'), 0, 0, ~0u}}};
// Tabular figures where the face has them, for numbers that change in place.
const std::array<hb_feature_t, 1> kTabular{{{HB_TAG('t', 'n', 'u', 'm'), 1, 0, ~0u}}};

// ASCII only: the bytes of a multi-byte UTF-8 character are all above this range.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// The font file's bytes and both libraries' views of them. FreeType and HarfBuzz read the bytes
// in place, so they live as long as the face.
struct FontFace::Libraries {
  std::string bytes;
  FT_Library freetype = nullptr;
  FT_Face face = nullptr;
  hb_blob_t* blob = nullptr;
  hb_face_t* hbFace = nullptr;
  hb_font_t* font = nullptr;
  hb_buffer_t* buffer = nullptr;

  // Releases users before what they use: font, face, then blob. `bytes` is a member and goes only
  // after this body, so it outlasts both libraries' views. The null checks let a half-finished
  // Load clean up.
  ~Libraries() {
    if (buffer) hb_buffer_destroy(buffer);
    if (font) hb_font_destroy(font);
    if (hbFace) hb_face_destroy(hbFace);
    if (blob) hb_blob_destroy(blob);
    if (face) FT_Done_Face(face);
    if (freetype) FT_Done_FreeType(freetype);
  }
};

FontFace::FontFace(std::unique_ptr<Libraries> libraries) : lib_(std::move(libraries)) {}
// Defined here, where Libraries is a complete type, as the unique_ptr needs in order to delete it.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::filesystem::path& path, std::string* error) {
  const auto fail = [&](const std::string& why) -> std::unique_ptr<FontFace> {
    if (error) *error = "font " + path.string() + ": " + why;
    return nullptr;
  };
  auto lib = std::make_unique<Libraries>();
  {
    // Fonts are a few megabytes at most; a pipe, a device or a huge file is refused unread.
    constexpr std::size_t kMostFontBytes = 64 * 1024 * 1024;
    std::string why;
    // Any outcome but Opened is a failure; one that comes without a reason is reported as a
    // missing file.
    if (RegularFile::Read(path, kMostFontBytes, lib->bytes, why) != RegularFile::Outcome::Opened)
      return fail(why.empty() ? "cannot be read: it is missing" : why);
    if (lib->bytes.empty()) return fail("cannot be read: it is empty");
  }
  if (FT_Init_FreeType(&lib->freetype) != 0) return fail("FreeType does not start");
  // FreeType does not copy the memory it is given, so `bytes` must not change from here on.
  if (FT_New_Memory_Face(lib->freetype, reinterpret_cast<const FT_Byte*>(lib->bytes.data()),
                         static_cast<FT_Long>(lib->bytes.size()), 0, &lib->face) != 0 ||
      !FT_IS_SCALABLE(lib->face))
    return fail("is not a scalable font FreeType can read");

  // Read-only mode makes HarfBuzz use the bytes in place, and there is no destroy callback because
  // the string owns them.
  lib->blob = hb_blob_create(lib->bytes.data(), static_cast<unsigned>(lib->bytes.size()),
                             HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  lib->hbFace = hb_face_create(lib->blob, 0);
  lib->font = hb_font_create(lib->hbFace);
  // Takes advances from the font's own tables, so they do not depend on the pixel size that
  // Rasterise sets in FreeType.
  hb_ot_font_set_funcs(lib->font);
  lib->buffer = hb_buffer_create();
  // hb_buffer_create does not return null when memory runs out, so success has to be asked for.
  if (!hb_buffer_allocation_successful(lib->buffer)) return fail("HarfBuzz has no memory");
  hb_buffer_pre_allocate(lib->buffer, 256);

  // Only the pointer moves; the Libraries object and its bytes stay where they are, so both
  // libraries' views hold.
  std::unique_ptr<FontFace> face(new FontFace(std::move(lib)));
  FT_Face ft = face->lib_->face;
  face->unitsPerEm_ = static_cast<float>(ft->units_per_EM);
  face->name_ = std::string(ft->family_name ? ft->family_name : "?") + " " +
                (ft->style_name ? ft->style_name : "");
  // Needs unitsPerEm_, which it uses as the shaping scale.
  face->MeasureDigits();
  return face;
}

void FontFace::MeasureDigits() {
  // The digits as shaping gives them (the tabular forms where the face has them), in font units.
  hb_font_set_scale(lib_->font, static_cast<int>(unitsPerEm_), static_cast<int>(unitsPerEm_));
  std::vector<ShapedGlyph> digits;
  hb_buffer_clear_contents(lib_->buffer);
  hb_buffer_add_utf8(lib_->buffer, "0123456789", 10, 0, 10);
  hb_buffer_guess_segment_properties(lib_->buffer);
  hb_shape(lib_->font, lib_->buffer, kTabular.data(), kTabular.size());
  unsigned count = 0;
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(lib_->buffer, &count);
  // Keeps the widest digit, so that each of the ten fits the common cell.
  for (unsigned i = 0; i < count; ++i)
    digitAdvance_ = std::max(digitAdvance_, static_cast<float>(positions[i].x_advance));
}

void FontFace::Shape(std::string_view text, int pixelSize, Figures figures,
                     std::vector<ShapedGlyph>& out) {
  out.clear();
  if (text.empty() || pixelSize <= 0) return;
  // 26.6 fixed point: positions come back in 64ths of a pixel.
  hb_font_set_scale(lib_->font, pixelSize * 64, pixelSize * 64);
  hb_buffer_clear_contents(lib_->buffer);
  hb_buffer_add_utf8(lib_->buffer, text.data(), static_cast<int>(text.size()), 0,
                     static_cast<int>(text.size()));
  // Set before the guess, which fills in only what is still unset: the script and language come
  // from the text, the direction does not.
  hb_buffer_set_direction(lib_->buffer, HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(lib_->buffer);
  const bool tabular = figures == Figures::Tabular;
  const auto& features = tabular ? kTabular : kProportional;
  hb_shape(lib_->font, lib_->buffer, features.data(), features.size());

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(lib_->buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(lib_->buffer, &count);
  // From font units to pixels: 600 units in an em of 1000 make 12 pixels at size 20.
  const float digitAdvance = digitAdvance_ * static_cast<float>(pixelSize) / unitsPerEm_;
  out.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    ShapedGlyph g;
    g.glyph = infos[i].codepoint;
    // A byte offset into `text`, because the buffer was filled from UTF-8; the digit test below
    // relies on that.
    g.cluster = infos[i].cluster;
    g.advance = static_cast<float>(positions[i].x_advance) / 64.0f;
    g.offset = glm::vec2(positions[i].x_offset, positions[i].y_offset) / 64.0f;
    if (tabular && g.cluster < text.size() && IsDigit(text[g.cluster]) && digitAdvance > 0.0f) {
      // Centres the digit in the common cell: one 8 pixels wide in a cell of 12 moves right by 2.
      g.offset.x += (digitAdvance - g.advance) * 0.5f;
      g.advance = digitAdvance;
    }
    out.push_back(g);
  }
}

FaceMetrics FontFace::MetricsAt(int pixelSize) const {
  const FT_FaceRec* face = lib_->face;
  // Scales the design values directly, without rounding to whole pixels and without touching
  // FreeType's current size.
  const float scale = static_cast<float>(pixelSize) / unitsPerEm_;
  FaceMetrics metrics;
  metrics.ascender = static_cast<float>(face->ascender) * scale;
  metrics.descender = static_cast<float>(face->descender) * scale;
  metrics.lineHeight = static_cast<float>(face->height) * scale;
  return metrics;
}

bool FontFace::Rasterise(std::uint32_t glyph, int pixelSize, GlyphBitmap& out) {
  FT_Face face = lib_->face;
  if (pixelSize != rasterSize_) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    // Recorded only after FreeType accepts the size, so a refused one is tried again next time.
    rasterSize_ = pixelSize;
  }
  // Light hinting adjusts shapes vertically only, which suits the unhinted advances that shaping
  // gives.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
  const FT_GlyphSlotRec* slot = face->glyph;
  // A glyph with no rows, such as a space, passes whatever its pixel mode and comes out as an
  // empty bitmap.
  if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && slot->bitmap.rows > 0) return false;
  out.width = static_cast<int>(slot->bitmap.width);
  out.height = static_cast<int>(slot->bitmap.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.pitch = slot->bitmap.pitch;
  // Points into FreeType's glyph slot, which the next load overwrites: the caller must use or copy
  // the rows before calling Rasterise again or dropping the face.
  out.rows = slot->bitmap.buffer;
  return true;
}

}  // namespace engine::sdl
