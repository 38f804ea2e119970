/*
 * Turns a map of typed preferences into JSON text and reads such text back. Writing appends to a
 * string by hand, so that float spelling and escapes are decided here; reading lets nlohmann::json
 * build a tree, which ReadRoot and then ReadEntry walk down to the typed readers. Those readers
 * report by returned text: an empty string means success, anything else is the reason. A reason
 * from ReadRoot fails the whole parse, while one from ReadEntry costs just that entry. No state is
 * kept between calls.
 */
#include "engine/prefs/preference_file.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr int kVersion = 1;
// Doubles below this round to a finite float; at it, round-to-even goes to infinity.
constexpr double kFloatRoundingLimit = 0x1.ffffffp+127;
// Error texts quote keys; a key is the player's own text and may be long.
constexpr std::size_t kQuotedKeyLimit = 48;

// Narrows a JSON number the way a float reads from text; false when no finite float is that near.
bool NarrowToFloat(double number, float& out) {
  const double magnitude = std::fabs(number);
  // Written as a negated "less than" so that NaN, which compares false with everything, is turned
  // away too.
  if (!(magnitude < kFloatRoundingLimit)) return false;
  // From float max up to the limit the result is max with the number's sign: 3.4028235e38 is
  // slightly above max and still reads as max.
  out = magnitude <= std::numeric_limits<float>::max()
            ? static_cast<float>(number)
            : std::copysign(std::numeric_limits<float>::max(), static_cast<float>(number));
  return true;
}

const char* EscapeFor(char ch) {
  switch (ch) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      return nullptr;
  }
}

// Copies runs of plain text whole; the file is mostly such runs.
void AppendEscaped(std::string& out, std::string_view text) {
  out += '"';
  // Start of the run not yet copied. For a"b the quote at 1 flushes "a", plain becomes 2, and the
  // append after the loop adds "b".
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    const char* escape = EscapeFor(ch);
    // Without the unsigned cast, bytes of UTF-8 characters would be negative where char is signed
    // and be taken for control characters.
    if (!escape && static_cast<unsigned char>(ch) >= 0x20) continue;
    out.append(text.substr(plain, i - plain));
    plain = i + 1;
    if (escape) {
      out += escape;
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(ch));
      out += code;
    }
  }
  out.append(text.substr(plain));
  out += '"';
}

std::string Quoted(std::string_view key) {
  std::string_view shown = key;
  if (shown.size() > kQuotedKeyLimit) {
    // A cut inside a multi-byte character backs up to its lead byte: if a three-byte character
    // starts at 47, byte 48 is a continuation, so the cut moves to 47 and the character is left
    // out whole.
    std::size_t cut = kQuotedKeyLimit;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
    shown = shown.substr(0, cut);
  }
  std::string out;
  AppendEscaped(out, shown);
  // Goes in before the closing quote, which AppendEscaped has already added.
  if (shown.size() < key.size()) out.insert(out.size() - 1, "...");
  return out;
}

// Takes the route a number in the file takes, text to double and then NarrowToFloat. Comparing
// bits rather than values keeps -0 apart from 0.
bool ReadsBackAs(const char* begin, const char* end, float value) {
  double number = 0;
  float narrowed = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, number);
  return ec == std::errc() && ptr == end && NarrowToFloat(number, narrowed) &&
         std::bit_cast<std::uint32_t>(narrowed) == std::bit_cast<std::uint32_t>(value);
}

void AppendFloat(std::string& out, float value) {
  // JSON has no number for NaN or the infinities, so they go out as quoted words, spelled exactly
  // as ReadFloat matches them.
  if (std::isnan(value)) {
    out += "\"nan\"";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "\"inf\"" : "\"-inf\"";
    return;
  }
  char text[64];
  char* end = std::to_chars(text, text + sizeof text, value).ptr;
  // The shortest float text goes through a double on the way back in; in the rare case where
  // that second rounding lands elsewhere, the double's own text is exact.
  if (!ReadsBackAs(text, end, value))
    end = std::to_chars(text, text + sizeof text, static_cast<double>(value)).ptr;
  out.append(text, end);
  // Without a point or an exponent JSON reads an integer, and "-0" would lose its sign.
  if (std::none_of(text, end, [](char c) { return c == '.' || c == 'e'; })) out += ".0";
}

void AppendInt(std::string& out, int value) {
  // The longest int, -2147483648, takes 11 characters.
  char text[16];
  out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string ReadInt(const Json& number, PreferenceValue& value) {
  // The parser stores integers without a minus sign as unsigned, and is_number_integer() is true
  // for those as well, so this test comes first: 18446744073709551615 fetched as a signed 64-bit
  // number would turn into -1 and pass the range check.
  if (number.is_number_unsigned()) {
    const auto n = number.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      return "holds an int out of range";
    value = static_cast<int>(n);
    return {};
  }
  if (number.is_number_integer()) {
    const auto n = number.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
      return "holds an int out of range";
    value = static_cast<int>(n);
    return {};
  }
  return "does not hold an int";
}

std::string ReadFloat(const Json& number, PreferenceValue& value) {
  if (number.is_string()) {
    const auto& word = number.get_ref<const std::string&>();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (word == "inf")
      value = kInfinity;
    else if (word == "-inf")
      value = -kInfinity;
    else if (word == "nan")
      value = std::numeric_limits<float>::quiet_NaN();
    else
      return "does not hold a float";
    return {};
  }
  // Integers count as numbers here, so a hand-written 3 is accepted as a float, whereas ReadInt
  // refuses 3.0.
  if (!number.is_number()) return "does not hold a float";
  float narrowed = 0;
  if (!NarrowToFloat(number.get<double>(), narrowed)) return "holds a float out of range";
  value = narrowed;
  return {};
}

// Sets `value` only on success. The reasons are phrased to follow the entry's name, which ReadRoot
// puts in front.
std::string ReadEntry(const Json& entry, PreferenceValue& value) {
  if (!entry.is_object() || entry.size() != 1) return "is not an object with one typed value";
  const auto member = entry.begin();
  const std::string& type = member.key();
  if (type == "int") return ReadInt(member.value(), value);
  if (type == "float") return ReadFloat(member.value(), value);
  if (type == "string") {
    if (!member.value().is_string()) return "does not hold a string";
    value = member.value().get<std::string>();
    return {};
  }
  return "has an unknown type " + Quoted(type);
}

std::string ReadRoot(const Json& root, PreferenceValues& values,
                     std::vector<std::string>& skipped) {
  if (!root.is_object()) return "the top level is not an object";
  const auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer()) return "it has no format version";
  if (*version != kVersion)
    return "format version " + version->dump() + " is not one this game reads";
  const auto entries = root.find("values");
  if (entries == root.end() || !entries->is_object()) return "it has no \"values\" object";
  for (auto it = entries->begin(); it != entries->end(); ++it) {
    PreferenceValue value;
    if (std::string error = ReadEntry(it.value(), value); !error.empty()) {
      skipped.push_back("the entry " + Quoted(it.key()) + " " + error);
      continue;
    }
    // `values` comes in empty and a JSON object holds each key once, so emplace does not meet a
    // key that is already there.
    values.emplace(it.key(), std::move(value));
  }
  return {};
}

// The parser's message may quote the offending bytes, which need not be text at all.
std::string Printable(std::string message) {
  // One malformed byte costs the message all its non-ASCII characters, well-formed ones included;
  // the ASCII part stays readable.
  if (PreferenceFile::IsValidText(message)) return message;
  for (char& ch : message)
    if (static_cast<unsigned char>(ch) >= 0x80) ch = '?';
  return message;
}

}  // namespace

PreferenceFile::ParseResult PreferenceFile::Parse(std::string_view text) {
  ParseResult result;
  Json root;
  try {
    // Throws on bad syntax, on malformed UTF-8 and on numbers too large for a double;
    // Json::exception is the base of all these errors.
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    result.error = "not valid JSON: " + Printable(e.what());
    return result;
  }
  result.error = ReadRoot(root, result.values, result.skippedEntries);
  if (!result.Ok()) {
    result.values.clear();
    result.skippedEntries.clear();
  }
  return result;
}

std::string PreferenceFile::Serialize(const PreferenceValues& values) {
  std::string out;
  Serialize(values, out);
  return out;
}

void PreferenceFile::Serialize(const PreferenceValues& values, std::string& out) {
  out.clear();
  // An estimate to spare reallocations; longer entries simply make the string grow.
  out.reserve(64 + values.size() * 64);
  out += "{\n  \"version\": ";
  AppendInt(out, kVersion);
  out += ",\n  \"values\": {";
  // The first entry gets a line break alone and later ones a comma as well, so no comma trails the
  // last.
  const char* separator = "\n    ";
  for (const auto& [key, value] : values) {
    out += separator;
    separator = ",\n    ";
    AppendEscaped(out, key);
    if (const int* i = std::get_if<int>(&value)) {
      out += ": {\"int\": ";
      AppendInt(out, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      out += ": {\"float\": ";
      AppendFloat(out, *f);
    } else {
      out += ": {\"string\": ";
      AppendEscaped(out, std::get<std::string>(value));
    }
    out += '}';
  }
  out += values.empty() ? "}\n}\n" : "\n  }\n}\n";
}

// Takes the length of each character from its lead byte, gathers the code point from the payload
// bits, then checks that the code point needed that length. 0xC3 0xA9 gives 3, then (3 << 6) |
// 0x29 = 0xE9, which is at least 0x80 and passes; 0xC0 0xAF gives 0x2F and fails.
bool PreferenceFile::IsValidText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
      smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
      smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
      smallest = 0x10000;
    } else {
      // A continuation byte with no lead before it, or a lead byte of 0xF8 and up.
      return false;
    }
    // Keeps the loop below from reading past the end when the last character is cut short.
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and code points past Unicode are all malformed.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace engine
