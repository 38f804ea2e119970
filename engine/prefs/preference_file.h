#pragma once
// The text form of the player's preferences, kept apart from the store so that it can be read
// and written without touching the disk (tests, the fuzzer, tools).
//
// The file is JSON, one typed entry per key, each with the CRC-32 of its key and value text
// (older files have no "checksums"; they read unchecked):
//   {
//     "version": 1,
//     "checksums": {"music volume": "1b2e0c4f", "best level": "...", "player name": "..."},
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
    // Entries that do not match their checksum, and checksums with no entry (most often a key
    // damaged on disk), are skipped the same way.
    std::vector<std::string> skippedEntries;
    // The text is of a format version this game does not read (a newer game wrote it).
    bool newerFormat = false;

    bool Ok() const { return error.empty(); }
    // Every entry the text holds was read and checked.
    bool Whole() const { return Ok() && skippedEntries.empty(); }
  };

  static ParseResult Parse(std::string_view text);
  // What can still be read from a text that does not parse (damaged, or cut short): every line
  // holding an entry that reads and matches its checksum (any entry that reads, in a file without
  // checksums). Never an error; what is lost is in `skippedEntries` as far as it is known.
  static ParseResult Salvage(std::string_view text);
  // Every key and string value must pass IsValidText, or the result will not parse back.
  static std::string Serialize(const PreferenceValues& values);
  // The same into `out`, whose capacity is reused: a store flushed again and again allocates
  // nothing once its buffer has grown to fit.
  static void Serialize(const PreferenceValues& values, std::string& out);
  // Whether `text` is well-formed UTF-8, which is what a JSON file can hold.
  static bool IsValidText(std::string_view text);
};

}  // namespace engine
