#include "game/common/string_extensions.h"

#include "engine/text/regex.h"

namespace {

// Upper-cases the first character: ASCII and the Latin-1 letters, which is what names of
// game types and designs use.
void UpperCaseFirst(std::string& text) {
  if (text.empty()) return;
  const auto first = static_cast<unsigned char>(text[0]);
  if (first >= 'a' && first <= 'z') {
    text[0] = static_cast<char>(first - 'a' + 'A');
    return;
  }
  // U+00E0..U+00FE (except U+00F7, the division sign) are C3 A0..C3 BE in UTF-8.
  if (first == 0xC3 && text.size() > 1) {
    const auto second = static_cast<unsigned char>(text[1]);
    if (second >= 0xA0 && second <= 0xBE && second != 0xB7)
      text[1] = static_cast<char>(second - 0x20);
  }
}

}  // namespace

std::string StringExtensions::SplitCamelCase(std::string_view str) {
  // Compiled once: names are split on every game start.
  static const engine::Regex beforeWord("(\\P{Ll})(\\P{Ll}\\p{Ll})");
  static const engine::Regex afterLower("(\\p{Ll})(\\P{Ll})");
  std::string result = afterLower.ReplaceAll(beforeWord.ReplaceAll(str, "$1 $2"), "$1 $2");
  UpperCaseFirst(result);
  return result;
}
