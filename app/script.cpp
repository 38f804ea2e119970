/*
 * Turns script text into a list of checked actions before anything is played. Load reads a file
 * and hands its text to Parse, which cuts it into lines; Words splits a line into words, and Build
 * checks them and fills in one ScriptAction. The first mistake ends the work, and no partial
 * script is returned. The message grows on its way up: Build names the mistake, Parse puts the
 * line number before it and Load the path.
 */
#include "app/script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/regular_file.h"

namespace {

using Kind = ScriptAction::Kind;
using State = UIManager::State;

// One table serves both ways, StateNamed from name to state and StateName back. A state without a
// row cannot be named in a script and prints as "state" and its number.
constexpr std::pair<std::string_view, State> kStates[] = {
    {"undefined", State::undefined},
    {"mainMenu", State::mainMenu},
    {"gameInProgress", State::gameInProgress},
    {"pointsGameWon", State::pointsGameWon},
    {"timedGameWon", State::timedGameWon},
    {"gameLost", State::gameLost},
    {"gamePaused", State::gamePaused},
    {"hiScore", State::hiScore},
    {"bestTime", State::bestTime},
    {"treasureChest", State::treasureChest},
    {"gameOverChoices", State::gameOverChoices},
    {"compendium", State::compendium},
    {"instructions", State::instructions},
};

// Splits a line into words; "quoted words" keep their spaces, # outside quotes ends the line.
bool Words(std::string_view line, std::vector<std::string>& words, std::string& why) {
  // Parse passes the same vector for each line, so the last line's words must go first. A blank or
  // comment line leaves it empty and still returns true.
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      // Reached only where a word would begin: "a #b" gives the one word a, while "a#b" stays
      // whole.
      break;
    } else if (c == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        why = "a quote is not closed";
        return false;
      }
      // There is no escape, so a quoted word cannot hold a quote. Two quotes side by side give an
      // empty word, which counts as an argument.
      words.emplace_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      // Quotes count only at the start of a word; inside one, as in a"b, they are plain
      // characters.
      std::size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
      words.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

// The whole word must be a number: "12x" stops at x and fails, "1.5" fails for an int, and so does
// a value too big for the type. `out` may have changed even on failure ("12x" leaves 12). For a
// float the words nan and inf are read as numbers, so callers check the range themselves.
template <class Number>
bool ReadNumber(const std::string& word, Number& out) {
  const char* end = word.data() + word.size();
  const auto [stop, failure] = std::from_chars(word.data(), end, out);
  return failure == std::errc() && stop == end;
}

// Limits that keep a mistyped script from hanging or swamping the run: no wait or timeout past
// an hour of game time (or of frames at 60 a second), and no count past what a game can use.
constexpr float kMostSeconds = 3600.0f;
constexpr int kMostFrames = 60 * 3600;
constexpr float kMostTimeScale = 100.0f;
constexpr float kMostWheelNotches = 100.0f;
constexpr int kMostPairs = 10000;
constexpr int kMostDragSteps = 1000;
constexpr std::size_t kMostActions = 100000;
// Far beyond any script written by hand, or by a tool for a long run.
constexpr std::size_t kMostScriptBytes = 4 * 1024 * 1024;

// A number of seconds from 0 (or above 0) to the limit; nan and inf never pass.
bool ReadSeconds(const std::string& word, float& out, bool zeroAllowed) {
  return ReadNumber(word, out) && std::isfinite(out) && (zeroAllowed ? out >= 0 : out > 0) &&
         out <= kMostSeconds;
}

// One line's words into an action; an empty string when it is right, else what is wrong.
std::string Build(const std::vector<std::string>& w, ScriptAction& a) {
  // The words must hold at least the verb; Parse skips lines without words. On a mistake the
  // action may be half filled, so the caller must drop it, as Parse does.
  const std::string& verb = w[0];
  const std::size_t args = w.size() - 1;
  // Checks the number of words after the verb. A branch must call it before touching w[1] and
  // beyond, since indexing past the end of a vector is undefined.
  auto wants = [&](std::size_t least, std::size_t most, const char* form) -> std::string {
    if (args < least || args > most) return std::string("usage: ") + form;
    return {};
  };
  auto state = [&](const std::string& name) -> std::string {
    const std::optional<State> found = Script::StateNamed(name);
    if (!found) return "no screen state " + name;
    a.state = *found;
    return {};
  };
  std::string why;
  if (verb == "click") {
    a.kind = Kind::Click;
    if (!(why = wants(1, 1, "click NAME")).empty()) return why;
    a.text = w[1];
  } else if (verb == "tap-pair") {
    a.kind = Kind::TapPair;
    if (!(why = wants(0, 0, "tap-pair")).empty()) return why;
  } else if (verb == "tap-pairs") {
    a.kind = Kind::TapPairs;
    if (!(why = wants(1, 1, "tap-pairs N | tap-pairs all")).empty()) return why;
    if (w[1] == "all") {
      // kAllPairs is -1, and a typed -1 is refused by the count < 1 test below, so only the word
      // all can set it.
      a.count = ScriptAction::kAllPairs;
    } else if (!ReadNumber(w[1], a.count) || a.count < 1 || a.count > kMostPairs) {
      return "tap-pairs wants a number of pairs or all (at most " + std::to_string(kMostPairs) +
             ")";
    }
  } else if (verb == "play-to-end") {
    a.kind = Kind::PlayToEnd;
    if (!(why = wants(0, 1, "play-to-end [SECONDS]")).empty()) return why;
    // The default goes in first and stays when no argument is given; otherwise ReadSeconds
    // overwrites it. A timeout of 0 is refused.
    a.number = ScriptAction::kDefaultPlayTimeout;
    if (args == 1 && !ReadSeconds(w[1], a.number, false))
      return "play-to-end wants a timeout in seconds, at most an hour";
  } else if (verb == "tap-one") {
    a.kind = Kind::TapOne;
    if (!(why = wants(0, 0, "tap-one")).empty()) return why;
  } else if (verb == "tap-wrong-pair") {
    a.kind = Kind::TapWrongPair;
    if (!(why = wants(0, 0, "tap-wrong-pair")).empty()) return why;
  } else if (verb == "tap") {
    a.kind = Kind::TapDesign;
    if (!(why = wants(1, 1, "tap DESIGN")).empty()) return why;
    a.text = w[1];
  } else if (verb == "drag") {
    a.kind = Kind::Drag;
    if (!(why = wants(4, 5, "drag X1 Y1 X2 Y2 [STEPS]")).empty()) return why;
    float v[4];
    // The range is tested as "not inside" rather than "below or above": comparisons with nan are
    // false, so "drag nan 0 1 1" is refused here but would pass a test of v < 0 || v > 1.
    for (int i = 0; i < 4; ++i)
      if (!ReadNumber(w[1 + i], v[i]) || !(v[i] >= 0 && v[i] <= 1))
        return "drag wants points as fractions of the window, 0 to 1";
    a.from = {v[0], v[1]};
    a.to = {v[2], v[3]};
    a.count = ScriptAction::kDefaultDragSteps;
    if (args == 5 && (!ReadNumber(w[5], a.count) || a.count < 1 || a.count > kMostDragSteps))
      return "drag wants 1 to " + std::to_string(kMostDragSteps) + " steps";
  } else if (verb == "wheel") {
    a.kind = Kind::Wheel;
    if (!(why = wants(1, 1, "wheel NOTCHES")).empty()) return why;
    if (!ReadNumber(w[1], a.number) || !(std::abs(a.number) <= kMostWheelNotches))
      return "wheel wants a number of notches, at most 100 either way";
  } else if (verb == "slide" || verb == "expect-value") {
    const bool slide = verb == "slide";
    a.kind = slide ? Kind::Slide : Kind::ExpectValue;
    if (!(why = wants(2, 2, slide ? "slide NAME FRACTION" : "expect-value NAME FRACTION")).empty())
      return why;
    a.text = w[1];
    if (!ReadNumber(w[2], a.number) || !(a.number >= 0 && a.number <= 1))
      return verb + " wants a fraction of the slider's range, 0 to 1";
  } else if (verb == "key") {
    a.kind = Kind::Key;
    if (!(why = wants(1, 1,
                      "key escape | f11 | left | right | return | enter | space | tab | shift-tab "
                      "| close"))
             .empty())
      return why;
    constexpr std::array<std::string_view, 10> kNames = {
        "escape", "f11", "left", "right", "return", "enter", "space", "tab", "shift-tab", "close"};
    // KeyNamed in script_runner.cpp turns a name it does not know into Escape, so this list is
    // what keeps a mistyped key out. A name added here needs a line there too.
    if (std::find(kNames.begin(), kNames.end(), w[1]) == kNames.end()) return "no key " + w[1];
    a.text = w[1];
  } else if (verb == "wait") {
    a.kind = Kind::Wait;
    if (!(why = wants(1, 1, "wait SECONDS")).empty()) return why;
    if (!ReadSeconds(w[1], a.number, true)) return "wait wants seconds, 0 to an hour";
  } else if (verb == "wait-frames") {
    a.kind = Kind::WaitFrames;
    if (!(why = wants(1, 1, "wait-frames N")).empty()) return why;
    if (!ReadNumber(w[1], a.count) || a.count < 0 || a.count > kMostFrames)
      return "wait-frames wants a number of frames, at most " + std::to_string(kMostFrames);
  } else if (verb == "wait-state") {
    a.kind = Kind::WaitState;
    if (!(why = wants(1, 2, "wait-state STATE [SECONDS]")).empty()) return why;
    if (!(why = state(w[1])).empty()) return why;
    a.number = ScriptAction::kDefaultStateTimeout;
    if (args == 2 && !ReadSeconds(w[2], a.number, false))
      return "wait-state wants a timeout in seconds, at most an hour";
  } else if (verb == "time-scale") {
    a.kind = Kind::TimeScale;
    if (!(why = wants(1, 1, "time-scale X")).empty()) return why;
    if (!ReadNumber(w[1], a.number) || !(a.number > 0 && a.number <= kMostTimeScale))
      return "time-scale wants a factor above 0, at most 100";
  } else if (verb == "screenshot") {
    a.kind = Kind::Screenshot;
    if (!(why = wants(1, 1, "screenshot PATH")).empty()) return why;
    a.text = w[1];
  } else if (verb == "expect-state") {
    a.kind = Kind::ExpectState;
    if (!(why = wants(1, 1, "expect-state STATE")).empty()) return why;
    // Names are resolved while parsing, so a misspelt state stops the script before its first
    // action.
    if (!(why = state(w[1])).empty()) return why;
  } else if (verb == "expect-text") {
    a.kind = Kind::ExpectText;
    if (!(why = wants(2, 2, "expect-text NAME TEXT")).empty()) return why;
    a.text = w[1];
    a.expected = w[2];
  } else if (verb == "expect-cubes") {
    a.kind = Kind::ExpectCubes;
    if (!(why = wants(1, 1, "expect-cubes N")).empty()) return why;
    if (!ReadNumber(w[1], a.count) || a.count < 0) return "expect-cubes wants a number";
  } else if (verb == "expect-drawn") {
    a.kind = Kind::ExpectDrawn;
    if (!(why = wants(0, 0, "expect-drawn")).empty()) return why;
  } else if (verb == "wait-quit") {
    a.kind = Kind::WaitQuit;
    if (!(why = wants(0, 1, "wait-quit [SECONDS]")).empty()) return why;
    a.number = ScriptAction::kDefaultStateTimeout;
    if (args == 1 && !ReadSeconds(w[1], a.number, false))
      return "wait-quit wants a timeout in seconds, at most an hour";
  } else if (verb == "quit") {
    a.kind = Kind::Quit;
    if (!(why = wants(0, 0, "quit")).empty()) return why;
  } else {
    return "no action " + verb;
  }
  return {};
}

}  // namespace

std::optional<State> Script::StateNamed(std::string_view name) {
  for (const auto& [known, value] : kStates)
    if (known == name) return value;
  return std::nullopt;
}

std::string Script::StateName(State state) {
  for (const auto& [known, value] : kStates)
    if (value == state) return std::string(known);
  return "state " + std::to_string(static_cast<int>(state));
}

std::optional<Script> Script::Parse(std::string_view text, std::string* error) {
  Script script;
  std::vector<std::string> words;
  int lineNumber = 0;
  std::size_t start = 0;
  // `start` may equal the size, so empty text is read as one blank line and gives a script with no
  // actions, and text ending in a newline gets a last blank line.
  while (start <= text.size()) {
    // Without a newline find returns npos, the largest value, and min turns it into the end of the
    // text.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    std::string why;
    // An unclosed quote skips this block with `why` set, a blank line skips it with `why` empty;
    // the test after the block tells them apart.
    if (Words(line, words, why) && !words.empty()) {
      ScriptAction action;
      action.line = lineNumber;
      why = Build(words, action);
      // Tested before adding: action 100000 still goes in, the next is refused.
      if (why.empty() && script.actions.size() >= kMostActions)
        why = "more than " + std::to_string(kMostActions) + " actions";
      if (why.empty()) script.actions.push_back(std::move(action));
    }
    if (!why.empty()) {
      if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
      return std::nullopt;
    }
    if (end == text.size()) break;
  }
  return script;
}

std::optional<Script> Script::Load(const std::filesystem::path& path, std::string* error) {
  // Opened the one safe way: a pipe would hang the run, /dev/zero would fill the memory, and a
  // folder would play as an empty script that passes.
  std::string text;
  std::string why;
  switch (engine::RegularFile::Read(path, kMostScriptBytes, text, why)) {
    case engine::RegularFile::Outcome::Missing:
      if (error) *error = "cannot read " + path.string() + ": there is no such file";
      return std::nullopt;
    case engine::RegularFile::Outcome::Refused:
      if (error) *error = "cannot read " + path.string() + ": it " + why;
      return std::nullopt;
    case engine::RegularFile::Outcome::Opened:
      break;
  }
  std::optional<Script> script = Parse(text, &why);
  if (!script && error) *error = path.string() + ", " + why;
  return script;
}
