#include "engine/backend/sdl/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// The colour the markup parser gives runs without a colour tag; no tag can produce it.
constexpr glm::vec4 kLabelColor{-1.0f};
// Below this many pixels text is too small to see; above it one glyph would crowd the atlas.
constexpr float kSmallestPixelSize = 0.5f;
constexpr int kLargestPixelSize = 512;
// A line may run this far past its box before it wraps: the box of a label sized to its text
// must not wrap it for a rounding error.
constexpr float kWrapTolerance = 0.01f;

// This and Row rely on the anchors being numbered row by row, three to a row: number 4 gives
// column 1 and row 1, the middle of both.
int Column(TextAnchor anchor) {
  return static_cast<int>(anchor) % 3;  // left, centre, right
}
int Row(TextAnchor anchor) {
  return static_cast<int>(anchor) / 3;  // upper, middle, lower
}

}  // namespace

TextLayouter::TextLayouter(std::vector<FontFace*> faces) : faces_(std::move(faces)) {
  runs_.reserve(16);
  shaped_.reserve(256);
  items_.reserve(512);
  lines_.reserve(16);
}

int TextLayouter::PixelSizeFor(float size, float pixelsPerUnit) {
  const float pixels = size * pixelsPerUnit;
  // Written as a negation so that a NaN size also gives 0. From 0.5 up to 1 the size becomes 1, so
  // text that passes this test gets at least one pixel.
  if (!(pixels >= kSmallestPixelSize)) return 0;
  return std::min(static_cast<int>(std::lround(std::max(pixels, 1.0f))), kLargestPixelSize);
}

void TextLayouter::Layout(const TextLayoutRequest& request, TextLayout& out) {
  out.glyphs.clear();
  out.styles.clear();
  out.bounds = Rect{};
  out.lines = 0;
  // Without a face the index clamps further on would have an upper limit of -1.
  if (faces_.empty()) return;
  Itemise(request, out);
  // An infinite width lets the wrap test fail for every glyph, so only newlines break the text.
  BreakLines(request.box.x > 0.0f ? request.box.x : INFINITY);
  for (Line& line : lines_) Measure(line, request);
  Place(request, out);
}

void TextLayouter::Itemise(const TextLayoutRequest& request, TextLayout& out) {
  if (request.richText) {
    RichText::Parse(request.text, request.fontSize, kLabelColor, runs_);
  } else {
    runs_.resize(1);
    runs_[0].text.assign(request.text);
    runs_[0].fontSize = request.fontSize;
    runs_[0].color = kLabelColor;
    runs_[0].bold = runs_[0].italic = false;
  }
  items_.clear();
  for (const TextRun& run : runs_) {
    const auto style = static_cast<std::uint16_t>(out.styles.size());
    const bool labelColor = run.color == kLabelColor;
    out.styles.push_back({labelColor ? glm::vec4(1.0f) : run.color, labelColor, run.italic});
    const int pixelSize = PixelSizeFor(run.fontSize, request.pixelsPerUnit);
    const int face = std::clamp(run.bold ? request.boldFace : request.regularFace, 0,
                                static_cast<int>(faces_.size()) - 1);
    Item item;
    item.face = static_cast<std::uint16_t>(face);
    item.pixelSize = static_cast<std::uint16_t>(pixelSize);
    item.style = style;

    const std::string_view text = run.text;
    std::size_t from = 0;
    for (;;) {
      const std::size_t newline = text.find('\n', from);
      const std::string_view piece = text.substr(
          from, newline == std::string_view::npos ? std::string_view::npos : newline - from);
      if (pixelSize > 0 && !piece.empty()) {
        faces_[face]->Shape(piece, pixelSize, request.figures, shaped_);
        for (const ShapedGlyph& g : shaped_) {
          const char c = g.cluster < piece.size() ? piece[g.cluster] : '\0';
          item.shaped = g;
          item.kind = (c == ' ' || c == '\t' || c == '\r') ? ItemKind::Space : ItemKind::Glyph;
          item.breakAfter = c == '/';
          items_.push_back(item);
        }
      }
      if (newline == std::string_view::npos) break;
      item.shaped = ShapedGlyph{};
      item.kind = ItemKind::Break;
      item.breakAfter = false;
      items_.push_back(item);
      from = newline + 1;
    }
  }
}

void TextLayouter::BreakLines(float maxWidth) {
  lines_.clear();
  const std::size_t none = items_.size();
  std::size_t begin = 0;
  std::size_t lastSpace = none;  // none on this line yet
  std::size_t lastSlash = none;  // the last '/' of the line's last word
  float pen = 0.0f;
  const auto startLineAt = [&](std::size_t from, std::size_t upTo) {
    begin = from;
    lastSpace = none;
    lastSlash = none;
    pen = 0.0f;
    for (std::size_t k = begin; k < upTo; ++k) {
      pen += items_[k].shaped.advance;
      if (items_[k].breakAfter) lastSlash = k;
    }
  };
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    if (item.kind == ItemKind::Break) {
      lines_.push_back({begin, i});
      startLineAt(i + 1, i + 1);
      continue;
    }
    if (item.kind == ItemKind::Space) {
      lastSpace = i;
      lastSlash = none;
    } else if (pen + item.shaped.advance > maxWidth + kWrapTolerance) {
      if (lastSpace < i && lastSpace >= begin) {
        // The words after the last space go down a line; the space itself goes.
        lines_.push_back({begin, lastSpace});
        startLineAt(lastSpace + 1, i);
      } else if (lastSlash < i && lastSlash >= begin) {
        // A word wider than the line (a path) breaks after its last '/' that still fits; a
        // word with none stays whole.
        lines_.push_back({begin, lastSlash + 1});
        startLineAt(lastSlash + 1, i);
      }
    }
    pen += item.shaped.advance;
    if (item.breakAfter) lastSlash = i;
  }
  lines_.push_back({begin, items_.size()});
}

void TextLayouter::Measure(Line& line, const TextLayoutRequest& request) const {
  const auto take = [&](int face, int pixelSize) {
    if (pixelSize <= 0) return;
    const FaceMetrics m = faces_[static_cast<std::size_t>(face)]->MetricsAt(pixelSize);
    line.ascent = std::max(line.ascent, m.ascender);
    // The descender is negative below the baseline; its sign is turned so that a larger descent
    // means deeper.
    line.descent = std::max(line.descent, -m.descender);
    line.height = std::max(line.height, m.lineHeight);
  };
  if (line.begin == line.end) {
    // An empty line is as tall as the text around it would be.
    if (line.end < items_.size())
      take(items_[line.end].face, items_[line.end].pixelSize);
    else
      take(std::clamp(request.regularFace, 0, static_cast<int>(faces_.size()) - 1),
           PixelSizeFor(request.fontSize, request.pixelsPerUnit));
    return;
  }
  std::size_t inkEnd = line.begin;
  for (std::size_t i = line.begin; i < line.end; ++i) {
    take(items_[i].face, items_[i].pixelSize);
    if (items_[i].kind == ItemKind::Glyph) inkEnd = i + 1;
  }
  // Trailing spaces take no room: a centred "OK " sits where "OK" would.
  for (std::size_t i = line.begin; i < inkEnd; ++i) line.width += items_[i].shaped.advance;
}

void TextLayouter::Place(const TextLayoutRequest& request, TextLayout& out) {
  float total = 0.0f;
  for (const Line& line : lines_) total += line.height;
  const glm::vec2 box = glm::max(request.box, glm::vec2(0.0f));
  const int row = Row(request.alignment);
  // The top edge of the first line. With a box 200 high and lines of 40 in total it is 200, 120 or
  // 40; text taller than the box runs over equally at both ends when centred.
  float top = row == 0 ? box.y : row == 1 ? (box.y + total) * 0.5f : total;
  const int column = Column(request.alignment);

  bool first = true;
  for (const Line& line : lines_) {
    const float baseline = std::round(top - line.ascent);
    const float start = std::round(column == 0   ? 0.0f
                                   : column == 1 ? (box.x - line.width) * 0.5f
                                                 : box.x - line.width);
    float pen = start;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Item& item = items_[i];
      // The pen keeps its fractions and only the drawn position is rounded, so rounding errors do
      // not add up along a line.
      if (item.kind == ItemKind::Glyph)
        out.glyphs.push_back(
            {item.shaped.glyph, item.face, item.pixelSize, item.style,
             glm::ivec2(static_cast<int>(std::lround(pen + item.shaped.offset.x)),
                        static_cast<int>(baseline + std::round(item.shaped.offset.y))),
             nullptr});
      pen += item.shaped.advance;
    }
    // Uses ascent plus descent and not the line height, so extra spacing between lines is left out
    // of the bounds.
    const Rect lineBox{glm::vec2(start, baseline - line.descent),
                       glm::vec2(line.width, line.ascent + line.descent)};
    // The first line replaces the empty rectangle; joining with it would pull the origin into the
    // bounds.
    out.bounds = first ? lineBox
                       : Rect::FromMinMax(glm::min(out.bounds.min, lineBox.min),
                                          glm::max(out.bounds.max(), lineBox.max()));
    first = false;
    top -= line.height;
  }
  out.lines = static_cast<int>(lines_.size());
}

}  // namespace engine::sdl
