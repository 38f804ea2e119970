#include "engine/prefs/preference_file.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/core/checksum.h"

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

// Where the serialised text goes: the file's buffer, or the checksum of one entry (which is never
// built as text, so that a flush allocates nothing).
struct TextSink {
  std::string& out;
  void Append(std::string_view text) { out.append(text); }
};

struct ChecksumSink {
  std::uint32_t crc = 0;
  void Append(std::string_view text) { crc = Checksum::Crc32(text, crc); }
};

// Copies runs of plain text whole; the file is mostly such runs.
template <class Sink>
void AppendEscaped(Sink& sink, std::string_view text) {
  sink.Append("\"");
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    const char* escape = EscapeFor(ch);
    if (!escape && static_cast<unsigned char>(ch) >= 0x20) continue;
    sink.Append(text.substr(plain, i - plain));
    plain = i + 1;
    if (escape) {
      sink.Append(escape);
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(ch));
      sink.Append(code);
    }
  }
  sink.Append(text.substr(plain));
  sink.Append("\"");
}

void AppendEscaped(std::string& out, std::string_view text) {
  TextSink sink{out};
  AppendEscaped(sink, text);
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

template <class Sink>
void AppendFloat(Sink& sink, float value) {
  if (std::isnan(value)) {
    sink.Append("\"nan\"");
    return;
  }
  if (std::isinf(value)) {
    sink.Append(value > 0 ? "\"inf\"" : "\"-inf\"");
    return;
  }
  char text[64];
  char* end = std::to_chars(text, text + sizeof text, value).ptr;
  // The shortest float text goes through a double on the way back in; in the rare case where
  // that second rounding lands elsewhere, the double's own text is exact.
  if (!ReadsBackAs(text, end, value))
    end = std::to_chars(text, text + sizeof text, static_cast<double>(value)).ptr;
  sink.Append(std::string_view(text, static_cast<std::size_t>(end - text)));
  // Without a point or an exponent JSON reads an integer, and "-0" would lose its sign.
  if (std::none_of(text, end, [](char c) { return c == '.' || c == 'e'; })) sink.Append(".0");
}

template <class Sink>
void AppendInt(Sink& sink, int value) {
  char text[16];
  const char* end = std::to_chars(text, text + sizeof text, value).ptr;
  sink.Append(std::string_view(text, static_cast<std::size_t>(end - text)));
}

// The entry's value as the file holds it: {"int": 12}.
template <class Sink>
void AppendEntry(Sink& sink, const PreferenceValue& value) {
  if (const int* i = std::get_if<int>(&value)) {
    sink.Append("{\"int\": ");
    AppendInt(sink, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sink.Append("{\"float\": ");
    AppendFloat(sink, *f);
  } else {
    sink.Append("{\"string\": ");
    AppendEscaped(sink, std::get<std::string>(value));
  }
  sink.Append("}");
}

// Covers the key and the value's text, so a flip in either, or a value moved to another key,
// shows.
std::uint32_t EntryChecksum(std::string_view key, const PreferenceValue& value) {
  ChecksumSink sink;
  sink.Append(key);
  sink.Append(std::string_view("\0", 1));
  AppendEntry(sink, value);
  return sink.crc;
}

// By hand: snprintf would cost a flush of 500 entries more than all the rest of the checksums.
void AppendChecksum(std::string& out, std::uint32_t crc) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  char text[10] = {'"', 0, 0, 0, 0, 0, 0, 0, 0, '"'};
  for (int i = 8; i >= 1; --i, crc >>= 4) text[i] = kDigits[crc & 0xFu];
  out.append(text, sizeof text);
}

// Eight hexadecimal digits, as AppendChecksum writes them; nothing else is a checksum.
bool ReadChecksum(const Json& text, std::uint32_t& crc) {
  if (!text.is_string()) return false;
  const auto& digits = text.get_ref<const std::string&>();
  if (digits.size() != 8) return false;
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), crc, 16);
  return ec == std::errc() && ptr == digits.data() + digits.size();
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

using Checksums = std::map<std::string, std::uint32_t, std::less<>>;

// Takes the entries of one file: each must read as its type and, when the file carries
// checksums, match its own. What fails costs that entry alone.
class EntryReader {
 public:
  EntryReader(PreferenceValues& values, std::vector<std::string>& skipped)
      : values_(values), skipped_(skipped) {}

  // A file written before checksums (or one whose list of them is lost) is read unchecked.
  void UseChecksums(Checksums checksums, std::vector<std::string> damaged) {
    checksums_ = std::move(checksums);
    damagedChecksums_ = std::move(damaged);
    checked_ = true;
  }

  void Take(const std::string& key, const Json& entry) {
    // A salvaged text may hold a key twice (a flip can make one key into another): the first
    // counts.
    if (!seen_.insert(key).second) return;
    PreferenceValue value;
    if (std::string error = ReadEntry(entry, value); !error.empty()) {
      Skip(key, error);
      return;
    }
    if (checked_) {
      const auto crc = checksums_.find(key);
      if (crc == checksums_.end()) {
        const bool damaged = std::find(damagedChecksums_.begin(), damagedChecksums_.end(), key) !=
                             damagedChecksums_.end();
        Skip(key, damaged ? "has a damaged checksum" : "has no checksum");
        return;
      }
      if (crc->second != EntryChecksum(key, value)) {
        Skip(key, "does not match its checksum");
        return;
      }
    }
    values_.emplace(key, std::move(value));
  }

  // A checksum without its entry is an entry lost, most often to a flip in its key.
  void Finish() {
    for (const auto& [key, crc] : checksums_)
      if (!seen_.contains(key)) skipped_.push_back("the entry " + Quoted(key) + " is missing");
  }

 private:
  void Skip(const std::string& key, const std::string& error) {
    skipped_.push_back("the entry " + Quoted(key) + " " + error);
  }

  PreferenceValues& values_;
  std::vector<std::string>& skipped_;
  Checksums checksums_;
  std::vector<std::string> damagedChecksums_;
  std::set<std::string, std::less<>> seen_;
  bool checked_ = false;
};

void ReadChecksums(const Json& list, EntryReader& reader) {
  Checksums checksums;
  std::vector<std::string> damaged;
  for (auto it = list.begin(); it != list.end(); ++it) {
    std::uint32_t crc = 0;
    if (ReadChecksum(it.value(), crc))
      checksums.emplace(it.key(), crc);
    else
      damaged.push_back(it.key());
  }
  reader.UseChecksums(std::move(checksums), std::move(damaged));
}

std::string ReadRoot(const Json& root, PreferenceFile::ParseResult& result) {
  if (!root.is_object()) return "the top level is not an object";
  const auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer()) return "it has no format version";
  if (*version != kVersion) {
    result.newerFormat = true;
    return "format version " + version->dump() + " is not one this game reads";
  }
  const auto entries = root.find("values");
  if (entries == root.end() || !entries->is_object()) return "it has no \"values\" object";
  EntryReader reader(result.values, result.skippedEntries);
  if (const auto checksums = root.find("checksums");
      checksums != root.end() && checksums->is_object())
    ReadChecksums(*checksums, reader);
  for (auto it = entries->begin(); it != entries->end(); ++it) reader.Take(it.key(), it.value());
  reader.Finish();
  return {};
}

// One line of the file as the member it holds ("key": value), or a discarded value.
Json ReadLine(std::string_view line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return Json(Json::value_t::discarded);
  line.remove_prefix(first);
  while (!line.empty() && (line.back() == ',' || line.back() == ' ' || line.back() == '\r'))
    line.remove_suffix(1);
  std::string member = "{";
  member.append(line);
  member += '}';
  Json parsed = Json::parse(member, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object() || parsed.size() != 1)
    return Json(Json::value_t::discarded);
  return parsed;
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
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    result.error = "not valid JSON: " + Printable(e.what());
    return result;
  }
  result.error = ReadRoot(root, result);
  if (!result.Ok()) {
    result.values.clear();
    result.skippedEntries.clear();
  }
  return result;
}

// The writer puts each entry and each checksum on a line of its own, the checksums first, so a
// damaged or cut file still holds whole lines: each one that reads, and matches its checksum,
// is an entry saved.
PreferenceFile::ParseResult PreferenceFile::Salvage(std::string_view text) {
  std::vector<std::pair<std::string, Json>> entries;
  Json checksums = Json::object();
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    Json member = ReadLine(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (member.is_discarded()) continue;
    const auto it = member.begin();
    if (it.value().is_object()) {
      entries.emplace_back(it.key(), std::move(it.value()));
    } else if (it.value().is_string() && !checksums.contains(it.key())) {
      checksums[it.key()] = std::move(it.value());
    }
  }
  ParseResult result;
  EntryReader reader(result.values, result.skippedEntries);
  if (!checksums.empty()) ReadChecksums(checksums, reader);
  for (const auto& [key, entry] : entries) reader.Take(key, entry);
  reader.Finish();
  return result;
}

std::string PreferenceFile::Serialize(const PreferenceValues& values) {
  std::string out;
  Serialize(values, out);
  return out;
}

void PreferenceFile::Serialize(const PreferenceValues& values, std::string& out) {
  // Each value is formatted once, into the values section, and its checksum taken from that
  // text; the section is kept apart until the checksums before it are written. Its buffer keeps
  // its capacity from flush to flush, like `out`.
  thread_local std::string section;
  section.clear();
  section.reserve(values.size() * 64);
  out.clear();
  out.reserve(64 + values.size() * 96);
  TextSink outSink{out};
  TextSink sectionSink{section};
  out += "{\n  \"version\": ";
  AppendInt(outSink, kVersion);
  // Readers that know no checksums pass over them; they come first so that a file cut short
  // keeps the checksums of every entry that survived the cut.
  out += ",\n  \"checksums\": {";
  const char* separator = "\n    ";
  for (const auto& [key, value] : values) {
    section += separator;
    AppendEscaped(section, key);
    section += ": ";
    const std::size_t entry = section.size();
    AppendEntry(sectionSink, value);
    const std::uint32_t keyPart = Checksum::Crc32(std::string_view("\0", 1), Checksum::Crc32(key));
    out += separator;
    AppendEscaped(out, key);
    out += ": ";
    AppendChecksum(out, Checksum::Crc32(std::string_view(section).substr(entry), keyPart));
    separator = ",\n    ";
  }
  out += values.empty() ? "}" : "\n  }";
  out += ",\n  \"values\": {";
  out += section;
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
