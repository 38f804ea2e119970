/*
 * Splits marked-up text into runs of one style each, or strips the markup to leave plain text.
 * Both go through the same Parser: Run scans the source, ApplyTag changes the current style, and
 * Emit appends each remaining character to the outputs that were given. Tags that are unknown or
 * malformed stay in the text as written. Open tags live in a list shared by the parsers of a
 * thread, so one parse must end before the next begins there.
 */
#include "engine/ui/rich_text.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace engine {
namespace {

// A field added here must also be replayed in Restyle, and copied and compared in Emit and
// SameStyle, or runs will carry the wrong style.
struct Style {
  float fontSize;
  glm::vec4 color;
  bool bold;
  bool italic;
};

enum class TagKind { Size, Color, Bold, Italic };

struct NamedColor {
  std::string_view name;
  glm::vec4 color;
};

constexpr std::array<NamedColor, 16> kNamedColors{{
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"clear", {0, 0, 0, 0}},
    {"cyan", {0, 1, 1, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"lime", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"navy", {0, 0, 0.5f, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"red", {1, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 0.922f, 0.016f, 1}},
}};

// Folds ASCII letters only; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view Unquote(std::string_view value) {
  // The quotes must match, and the length check keeps a lone quote from serving as both ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

bool ParseHexByte(std::string_view two, float& out) {
  std::uint8_t byte = 0;
  const auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), byte, 16);
  // from_chars stops at the first character that is not a digit and still succeeds, so "8g" would
  // pass as 8 without the end check.
  if (error != std::errc() || end != two.data() + two.size()) return false;
  out = static_cast<float>(byte) / 255.0f;
  return true;
}

// Takes a plain number, "px" or a percentage of the enclosing size: "50%" inside 40 gives 20.
// `size` is written only on success.
bool ParseSize(std::string_view value, float enclosing, float& size) {
  bool percent = false;
  if (value.ends_with('%')) {
    percent = true;
    value.remove_suffix(1);
  } else if (value.ends_with("px")) {
    value.remove_suffix(2);
  }
  float number = 0.0f;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() || value.empty()) return false;
  // Written so that NaN fails as well.
  if (!(number >= 0.0f)) return false;
  size = percent ? enclosing * number / 100.0f : number;
  return true;
}

class Parser {
 public:
  // Either output may be null and is then skipped; the parser owns neither, so both must outlive
  // it.
  Parser(float baseFontSize, const glm::vec4& baseColor, std::vector<TextRun>* runs,
         std::string* plain)
      : base_{baseFontSize, baseColor, false, false}, current_(base_), runs_(runs), plain_(plain) {}

  void Run(std::string_view source) {
    std::size_t i = 0;
    while (i < source.size()) {
      if (source[i] == '<') {
        const std::size_t close = source.find('>', i + 1);
        if (close != std::string_view::npos && ApplyTag(source.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      // Only the bracket itself is passed on as text, and scanning resumes right after it. In "a<c
      // <b>x" the first bracket finds "c <b" and fails, yet the <b> inside is still applied.
      Emit(source[i]);
      ++i;
    }
  }

  // How many of `runs` this parse has filled; the rest are left from an earlier parse.
  std::size_t used() const { return used_; }

 private:
  // An open tag and the style it set (only its own field matters).
  struct OpenTag {
    TagKind kind;
    Style set;
  };

  static bool KindOf(std::string_view name, TagKind& kind) {
    if (EqualsIgnoreCase(name, "size")) {
      kind = TagKind::Size;
    } else if (EqualsIgnoreCase(name, "color")) {
      kind = TagKind::Color;
    } else if (EqualsIgnoreCase(name, "b")) {
      kind = TagKind::Bold;
    } else if (EqualsIgnoreCase(name, "i")) {
      kind = TagKind::Italic;
    } else {
      return false;
    }
    return true;
  }

  // True when `tag` (between the angle brackets) is markup and was applied.
  bool ApplyTag(std::string_view tag) {
    if (tag.starts_with('/')) return Close(tag.substr(1));
    const std::size_t eq = tag.find('=');
    const bool hasValue = eq != std::string_view::npos;
    TagKind kind;
    // Without '=' the position is npos, and substr then takes the whole tag as the name.
    if (!KindOf(tag.substr(0, eq), kind)) return false;
    const std::string_view value = hasValue ? Unquote(tag.substr(eq + 1)) : std::string_view();
    // Changes go to a copy, so a refused tag leaves the current style alone.
    Style next = current_;
    switch (kind) {
      case TagKind::Size:
        // Percentages build on the size in force: with base 20, "200%" gives 40 and "50%" inside
        // it gives 20 again.
        if (!hasValue || !ParseSize(value, current_.fontSize, next.fontSize)) return false;
        break;
      case TagKind::Color:
        if (!hasValue || !RichText::ParseColor(value, next.color)) return false;
        break;
      case TagKind::Bold:
        if (hasValue) return false;
        next.bold = true;
        break;
      case TagKind::Italic:
        if (hasValue) return false;
        next.italic = true;
        break;
    }
    open_.push_back({kind, next});
    current_ = next;
    return true;
  }

  // Closes the innermost open tag of that kind, even when tags were closed out of order.
  bool Close(std::string_view name) {
    TagKind kind;
    if (!KindOf(name, kind)) return false;
    // Testing before decrementing lets the unsigned index stop at 0 without wrapping.
    for (std::size_t k = open_.size(); k-- > 0;) {
      if (open_[k].kind != kind) continue;
      open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(k));
      Restyle();
      return true;
    }
    // With no such tag open, the closing tag is shown as text.
    return false;
  }

  // Rebuilds the style from the base by replaying the tags still open, outermost first, so the
  // inner one wins. Only the tag's own field is taken: in "<b><i></b>x" the italic tag also
  // recorded bold, and copying its whole style would leave x bold.
  void Restyle() {
    current_ = base_;
    for (const OpenTag& tag : open_) {
      switch (tag.kind) {
        case TagKind::Size:
          current_.fontSize = tag.set.fontSize;
          break;
        case TagKind::Color:
          current_.color = tag.set.color;
          break;
        case TagKind::Bold:
          current_.bold = true;
          break;
        case TagKind::Italic:
          current_.italic = true;
          break;
      }
    }
  }

  void Emit(char c) {
    if (plain_) plain_->push_back(c);
    if (!runs_) return;
    // Styles are compared when a character arrives, not when a tag does, so "a<b></b>c" stays one
    // run.
    if (used_ == 0 || !SameStyle((*runs_)[used_ - 1], current_)) {
      // A label that changes its text every frame reuses its runs' strings, not new ones.
      if (used_ == runs_->size()) runs_->emplace_back();
      // Taken after the list may have grown, since growth can move the runs.
      TextRun& run = (*runs_)[used_++];
      run.text.clear();
      run.fontSize = current_.fontSize;
      run.color = current_.color;
      run.bold = current_.bold;
      run.italic = current_.italic;
    }
    (*runs_)[used_ - 1].text.push_back(c);
  }

  static bool SameStyle(const TextRun& run, const Style& s) {
    return run.fontSize == s.fontSize && run.color == s.color && run.bold == s.bold &&
           run.italic == s.italic;
  }

  // Must stay declared before `current_`, which is initialised from it.
  Style base_;
  Style current_;
  std::vector<TextRun>* runs_;
  std::string* plain_;
  std::size_t used_ = 0;
  std::vector<OpenTag>& open_ = OpenTags();

  // Kept between parses so that markup costs no allocation once it has been seen.
  static std::vector<OpenTag>& OpenTags() {
    static thread_local std::vector<OpenTag> tags;
    // Drops tags that the previous text left open.
    tags.clear();
    return tags;
  }
};

}  // namespace

// Accepts '#' with six or eight hex digits, or a colour name in either case. `color` is left
// untouched on failure, even when the first bytes were valid.
bool RichText::ParseColor(std::string_view value, glm::vec4& color) {
  if (value.starts_with('#')) {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Starting from ones leaves alpha opaque when only six digits are given: "#FF8000" becomes 1,
    // 0.502, 0, 1.
    glm::vec4 parsed(1.0f);
    for (std::size_t c = 0; c < hex.size() / 2; ++c)
      if (!ParseHexByte(hex.substr(c * 2, 2), parsed[static_cast<int>(c)])) return false;
    color = parsed;
    return true;
  }
  for (const NamedColor& named : kNamedColors) {
    if (EqualsIgnoreCase(value, named.name)) {
      color = named.color;
      return true;
    }
  }
  return false;
}

void RichText::Parse(std::string_view source, float baseFontSize, const glm::vec4& baseColor,
                     std::vector<TextRun>& runs) {
  Parser parser(baseFontSize, baseColor, &runs, nullptr);
  parser.Run(source);
  // Cuts off runs left from a longer earlier text; an empty source leaves none.
  runs.resize(parser.used());
}

std::string RichText::PlainText(std::string_view source) {
  std::string plain;
  // Each character emitted uses up one of the source, so this is enough room.
  plain.reserve(source.size());
  // The size and colour are placeholders: no runs are built, and whether a tag is accepted does
  // not depend on them.
  Parser(0.0f, glm::vec4(1.0f), nullptr, &plain).Run(source);
  return plain;
}

}  // namespace engine
