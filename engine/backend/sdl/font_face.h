#pragma once
// One type face of the interface, read from a font file: HarfBuzz shapes text into its glyphs
// (kerning and the other positioning the face's own tables ask for) and FreeType rasterises a
// glyph at the pixel size it is drawn at.
//
// Digits are proportional in running text, so "11" reads as one number. Shaped as tabular
// figures they all come out one width, the widest digit's, each centred in its cell: a score or
// a clock that counts does not jitter, whether or not the face has tabular figures of its own.
//
// The libraries' types stay in font_face.cpp.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine::sdl {

struct ShapedGlyph {
  std::uint32_t glyph = 0;    // the face's glyph index
  std::uint32_t cluster = 0;  // byte offset of the character it shows, in the shaped text
  float advance = 0.0f;       // pixels the pen moves on
  glm::vec2 offset{0.0f};     // pixels from the pen to where the glyph's origin sits
};

// In pixels at one size, y up from the baseline (the descender is negative).
struct FaceMetrics {
  float ascender = 0.0f;
  float descender = 0.0f;
  float lineHeight = 0.0f;  // baseline to baseline
};

// A glyph's coverage bitmap, rows from the top; valid until the face rasterises another glyph.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;  // pen to the bitmap's left edge
  int top = 0;   // baseline to the bitmap's top edge, up
  int pitch = 0;
  const std::uint8_t* rows = nullptr;
};

// How digits are spaced: as the face sets them in running text, or all one width.
enum class Figures { Proportional, Tabular };

class FontFace {
 public:
  // The face in `path`. nullptr, with `error` naming the file, when it cannot be read or is no
  // font.
  static std::unique_ptr<FontFace> Load(const std::filesystem::path& path, std::string* error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The family and style the file names ("Inter Regular").
  const std::string& name() const { return name_; }

  // Shapes UTF-8 `text` at `pixelSize` into `out` (replaced), left to right. Reuses `out`'s and
  // the face's own buffers: no heap allocation once they have grown to the text's length.
  void Shape(std::string_view text, int pixelSize, Figures figures, std::vector<ShapedGlyph>& out);
  FaceMetrics MetricsAt(int pixelSize) const;
  // Rasterises `glyph` at `pixelSize`, anti-aliased and lightly hinted (vertically only, so the
  // shaped advances still hold). False when the face cannot draw it; an empty bitmap (a space)
  // is true.
  bool Rasterise(std::uint32_t glyph, int pixelSize, GlyphBitmap& out);

 private:
  struct Libraries;
  explicit FontFace(std::unique_ptr<Libraries> libraries);
  void MeasureDigits();

  std::unique_ptr<Libraries> lib_;
  std::string name_;
  float digitAdvance_ = 0.0f;  // in font units
  float unitsPerEm_ = 1000.0f;
  int rasterSize_ = 0;  // the pixel size FreeType is set to
};

}  // namespace engine::sdl
