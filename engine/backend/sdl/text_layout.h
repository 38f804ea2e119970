#pragma once
// Turns a label's text into glyphs placed in pixels: the markup into runs of one style, each
// run shaped in its face at the pixel size it is drawn at, the runs broken into lines at "\n" and
// at spaces where a line would run past the box (a path wider than the box after a '/'), and the
// lines placed in the box as the alignment says. Pen positions and baselines land on whole pixels,
// so text drawn from glyphs rasterised at the same size is as sharp as FreeType made it.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/font_face.h"
#include "engine/ui/rect.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

namespace engine::sdl {

struct AtlasGlyph;

// What a run of a label looks like. A run without a colour tag takes the label's colour when it
// is drawn, so a colour or alpha tween never lays the text out again.
struct LaidStyle {
  glm::vec4 color{1.0f};
  bool usesLabelColor = true;
  bool italic = false;
};

struct LaidGlyph {
  std::uint32_t glyph = 0;
  std::uint16_t face = 0;
  std::uint16_t pixelSize = 0;
  std::uint16_t style = 0;  // index into TextLayout::styles
  glm::ivec2 pen{0};        // the glyph's origin on its baseline, pixels from the box's lower left
  const AtlasGlyph* place = nullptr;  // filled in by whoever draws it
};

struct TextLayout {
  std::vector<LaidGlyph> glyphs;  // inked glyphs only: spaces take room but draw nothing
  std::vector<LaidStyle> styles;
  Rect bounds;  // the lines' boxes (advance widths, ascender to descender), pixels from the box
  int lines = 0;
};

struct TextLayoutRequest {
  std::string_view text;
  bool richText = true;
  float fontSize = 14.0f;      // canvas units
  float pixelsPerUnit = 1.0f;  // drawn pixels per canvas unit
  glm::vec2 box{0.0f};         // pixels; a width of 0 or less never wraps
  TextAnchor alignment = TextAnchor::UpperLeft;
  int regularFace = 0;  // indices into the layouter's faces
  int boldFace = 0;
  Figures figures = Figures::Proportional;
};

class TextLayouter {
 public:
  // `faces` stay owned by the caller and must outlive the layouter.
  explicit TextLayouter(std::vector<FontFace*> faces);

  // Replaces `out` with the layout of `request`; no heap allocation once the layouter's and
  // `out`'s buffers have grown to the text.
  void Layout(const TextLayoutRequest& request, TextLayout& out);

  // The pixel size text of `size` canvas units is drawn at; 0 when too small to see.
  static int PixelSizeFor(float size, float pixelsPerUnit);

 private:
  enum class ItemKind : std::uint8_t { Glyph, Space, Break };
  struct Item {
    ShapedGlyph shaped;
    std::uint16_t face = 0;
    std::uint16_t pixelSize = 0;
    std::uint16_t style = 0;
    ItemKind kind = ItemKind::Glyph;
    bool breakAfter = false;  // a glyph a long word may break after ('/')
  };
  struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    float height = 0.0f;
  };

  void Itemise(const TextLayoutRequest& request, TextLayout& out);
  void BreakLines(float maxWidth);
  void Measure(Line& line, const TextLayoutRequest& request) const;
  void Place(const TextLayoutRequest& request, TextLayout& out);

  std::vector<FontFace*> faces_;
  std::vector<TextRun> runs_;
  std::vector<ShapedGlyph> shaped_;
  std::vector<Item> items_;
  std::vector<Line> lines_;
};

}  // namespace engine::sdl
