#include "engine/ui/text.h"

namespace engine {

void Text::SetText(std::string_view text) {
  if (text_ == text) return;
  text_.assign(text);
  runsValid_ = false;
}

void Text::SetFontSize(float size) {
  fontSize_ = size > 0.0f ? size : fontSize_;
  runsValid_ = false;
}

void Text::SetRichText(bool value) {
  richText_ = value;
  runsValid_ = false;
}

const std::vector<TextRun>& Text::runs() const {
  // The colour is the Graphic's and may change without this label hearing of it.
  if (runsValid_ && runsColor_ == color()) return runs_;
  if (richText_) {
    RichText::Parse(text_, fontSize_, color(), runs_);
  } else {
    runs_.clear();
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
