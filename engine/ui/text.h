#pragma once
// A text label. Its text may carry rich-text markup (see RichText); the label keeps the runs
// the backend draws and the plain text without markup.
//
// The backend lays the text out inside the label's rectangle: lines break at "\n" and, where a
// line would run past the rectangle's width, at the last space before it; the block of lines
// sits in the rectangle as the alignment says. Digits all take the same width, so a counting
// score or clock does not jitter.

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

  // Moves on whenever anything the layout depends on changes (text, size, face, alignment,
  // markup; not the colour), so the backend lays a label out again only when it must.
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
  std::uint64_t layoutRevision_ = 0;

  mutable std::vector<TextRun> runs_;
  mutable bool runsValid_ = false;
  mutable glm::vec4 runsColor_{0.0f};
};

}  // namespace engine
