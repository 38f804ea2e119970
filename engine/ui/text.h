#pragma once
// A text label. Its text may carry rich-text markup (see RichText); the label keeps the runs
// the backend draws and the plain text without markup.
//
// The backend lays the text out inside the label's rectangle: lines break at "\n" and, where a
// line would run past the rectangle's width, at the last space before it; the block of lines
// sits in the rectangle as the alignment says; a folder's path wider than the whole line breaks
// after a '/' (any other word that long stays whole). Digits are set as in
// running text unless the label asks for tabular figures (a counting score or clock, whose
// digits must all take the same width so that it does not jitter).
//
// An outline, drawn round every glyph beneath it, keeps a label readable over whatever the
// 3D view shows behind it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  // The type faces, by their part in the interface. A name the backend does not know draws in
  // the body face.
  static constexpr std::string_view kBodyFont = "Body";        // for reading: Inter
  static constexpr std::string_view kDisplayFont = "Display";  // titles and numbers: Quicksand

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);

  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  // With markup off, tags are shown as written.
  bool richText() const { return richText_; }
  void SetRichText(bool value);
  const std::string& font() const { return font_; }
  void SetFont(std::string_view font);
  // All digits one width: for numbers that change in place.
  bool tabularFigures() const { return tabularFigures_; }
  void SetTabularFigures(bool value);
  // A ring of `width` canvas units round every glyph, in `colour` (its alpha times the label's);
  // a width of 0 draws none.
  glm::vec4 outlineColor() const { return outlineColor_; }
  float outlineWidth() const { return outlineWidth_; }
  void SetOutline(glm::vec4 colour, float width);

  // Moves on whenever anything the layout depends on changes (text, size, face, alignment,
  // markup, figures; not the colour or the outline), so the backend lays a label out again only
  // when it must.
  std::uint64_t layoutRevision() const { return layoutRevision_; }

  // The styled runs, in the label's current size and colour.
  const std::vector<TextRun>& runs() const;
  // What the player reads: the text without markup.
  std::string plainText() const;

 private:
  std::string text_;
  float fontSize_ = 14.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  std::string font_{kBodyFont};
  bool tabularFigures_ = false;
  glm::vec4 outlineColor_{0.0f, 0.0f, 0.0f, 1.0f};
  float outlineWidth_ = 0.0f;
  std::uint64_t layoutRevision_ = 0;

  mutable std::vector<TextRun> runs_;
  mutable bool runsValid_ = false;
  mutable glm::vec4 runsColor_{0.0f};
};

}  // namespace engine
