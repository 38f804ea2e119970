#pragma once
// The markup of interface labels, turned into runs of uniformly styled text.
//
//   <size=N> <size=Npx>   font size N
//   <size=N%>             N percent of the enclosing size
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=name>   (red, green, blue, white, black, yellow,
//                         cyan, magenta, grey/gray, orange, purple, brown, lime, navy, clear)
//   <b> <i>               bold, italic
// each closed by its </tag>, nested freely. A tag that is unknown, malformed or closes nothing
// open stays in the text as written, so a stray "<" never eats a label.

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct TextRun {
  std::string text;
  float fontSize = 0.0f;
  glm::vec4 color{1.0f};
  bool bold = false;
  bool italic = false;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
 public:
  // Replaces `runs` with the runs of `source`; neighbouring runs of equal style are merged and
  // empty ones left out.
  static void Parse(std::string_view source, float baseFontSize, const glm::vec4& baseColor,
                    std::vector<TextRun>& runs);
  // `source` without its markup.
  static std::string PlainText(std::string_view source);
  // A colour name or #RRGGBB / #RRGGBBAA; false when it is neither.
  static bool ParseColor(std::string_view value, glm::vec4& color);
};

}  // namespace engine
