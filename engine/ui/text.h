#pragma once
// A text label. Its text may carry rich-text markup (see RichText); the label keeps the runs
// the backend draws and the plain text without markup.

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
  const std::string& text() const { return text_; }
  void SetText(std::string_view text);

  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  // With markup off, tags are shown as written.
  bool richText() const { return richText_; }
  void SetRichText(bool value);

  // The styled runs, in the label's current size and colour.
  const std::vector<TextRun>& runs() const;
  // What the player reads: the text without markup.
  std::string plainText() const;

 private:
  std::string text_;
  float fontSize_ = 14.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;

  mutable std::vector<TextRun> runs_;
  mutable bool runsValid_ = false;
  mutable glm::vec4 runsColor_{0.0f};
};

}  // namespace engine
