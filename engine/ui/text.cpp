/*
 * Holds a label's settings and caches the styled runs made from its text. Setters ignore an
 * unchanged value; those that alter the runs mark the cache stale, and all but the outline's raise
 * the layout revision.
 */
#include "engine/ui/text.h"

namespace engine {

void Text::SetText(std::string_view text) {
  if (text_ == text) return;
  text_.assign(text);
  runsValid_ = false;
  ++layoutRevision_;
}

void Text::SetFontSize(float size) {
  // Written as a negation so that NaN is refused along with zero and negatives.
  if (!(size > 0.0f) || size == fontSize_) return;
  fontSize_ = size;
  runsValid_ = false;
  ++layoutRevision_;
}

void Text::SetAlignment(TextAnchor alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  ++layoutRevision_;
}

void Text::SetRichText(bool value) {
  if (value == richText_) return;
  richText_ = value;
  runsValid_ = false;
  ++layoutRevision_;
}

void Text::SetFont(std::string_view font) {
  if (font == font_) return;
  font_.assign(font);
  ++layoutRevision_;
}

void Text::SetTabularFigures(bool value) {
  if (value == tabularFigures_) return;
  tabularFigures_ = value;
  ++layoutRevision_;
}

void Text::SetOutline(glm::vec4 colour, float width) {
  outlineColor_ = colour;
  // A negative or NaN width becomes 0.
  outlineWidth_ = width > 0.0f ? width : 0.0f;
}

// Rebuilds the runs only when they are stale; the returned list is overwritten by the next
// rebuild.
const std::vector<TextRun>& Text::runs() const {
  // The colour is the Graphic's and may change without this label hearing of it.
  if (runsValid_ && runsColor_ == color()) return runs_;
  if (richText_) {
    RichText::Parse(text_, fontSize_, color(), runs_);
  } else {
    runs_.clear();
    // Empty text yields no runs.
    if (!text_.empty()) runs_.push_back({text_, fontSize_, color(), false, false});
  }
  runsValid_ = true;
  runsColor_ = color();
  return runs_;
}

std::string Text::plainText() const {
  return richText_ ? RichText::PlainText(text_) : text_;
}

}  // namespace engine
