#pragma once
// The text form of the player's preferences, kept apart from the store so that it can be read
// and written without touching the disk (tests, the fuzzer, tools).
//
// The file is JSON, one typed entry per key:
//   {
//     "version": 1,
//     "values": {
//       "music volume": {"float": 0.8},
//       "best level": {"int": 12},
//       "player name": {"string": "Ana"}
//     }
//   }
// Floats are written so that they read back bit for bit; infinities are written as the strings
// "inf" and "-inf", and any NaN as "nan" (it reads back as a quiet NaN).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using PreferenceValue = std::variant<int, float, std::string>;
// Ordered so that the file lists keys the same way every time, and looked up by string_view
// without building a std::string.
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

class PreferenceFile {
 public:
  struct ParseResult {
    PreferenceValues values;
    // Empty when the text was read; otherwise why not, in words fit for the log.
    std::string error;
    // Entries of a file that otherwise reads which hold no value of their type: each is left
    // out of `values` (so its key reads as the caller's default), with the reason.
    std::vector<std::string> skippedEntries;

    bool Ok() const { return error.empty(); }
  };

  static ParseResult Parse(std::string_view text);
  // Every key and string value must pass IsValidText, or the result will not parse back.
  static std::string Serialize(const PreferenceValues& values);
  // The same into `out`, whose capacity is reused: a store flushed again and again allocates
  // nothing once its buffer has grown to fit.
  static void Serialize(const PreferenceValues& values, std::string& out);
  // Whether `text` is well-formed UTF-8, which is what a JSON file can hold.
  static bool IsValidText(std::string_view text);
};

}  // namespace engine
