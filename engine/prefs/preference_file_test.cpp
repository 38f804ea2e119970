/*
 * Exercises the text form of the preferences entirely in memory: value maps go through Serialize,
 * the text is sometimes damaged on purpose, and Parse or Salvage reads it back. Round trips are
 * compared through Describe, which turns a map into text that shows key, type and exact value. The
 * earlier tests cover undamaged texts and the UTF-8 check, the later ones what survives damage,
 * first in texts that still parse and then in texts that do not. The tests share no state, and the
 * random ones use fixed seeds, so a failing run repeats exactly.
 */
#include "engine/prefs/preference_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// Floats are compared by their bits, so -0 and 0 differ and NaN equals NaN.
std::string Describe(const PreferenceValues& values) {
  // The map iterates in key order, so equal maps give equal text however they were filled. The
  // type letter keeps an int 3 apart from a float 3.
  std::string out;
  for (const auto& [key, value] : values) {
    // Appended piece by piece: GCC 12 at -O3 takes `"f" + std::string` for an overlapping copy
    // (-Werror=restrict), which stops the release build.
    out += testing::PrintToString(key);
    out += '=';
    if (const float* f = std::get_if<float>(&value)) {
      out += 'f';
      // Each NaN is folded into the one quiet pattern, because the file writes any NaN as "nan"
      // and its payload bits do not survive. Other floats print their bits as a number: 0.5 gives
      // f1056964608, and -0 gives f2147483648.
      out += std::to_string(std::isnan(*f) ? 0x7fc00000u : std::bit_cast<std::uint32_t>(*f));
    } else if (const int* i = std::get_if<int>(&value)) {
      out += 'i';
      out += std::to_string(*i);
    } else {
      out += 's';
      out += testing::PrintToString(std::get<std::string>(value));
    }
    out += '\n';
  }
  return out;
}

TEST(PreferenceStoreFileTest, ReadsHandWrittenForms) {
  // Covers what Serialize does not produce: an unknown member, the version after the values, no
  // checksums, and a float written as a whole number. 3.4028235e38 lies slightly above the largest
  // float but within half a step of it, so it must round down to max and not overflow to infinity.
  const auto parsed = PreferenceFile::Parse(R"({
    "written by": "hand",
    "values": {"whole": {"float": 3}, "tenth": {"float": 0.1},
               "just past max": {"float": 3.4028235e38}, "neg": {"int": -5}},
    "version": 1
  })");
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  EXPECT_EQ(Describe(parsed.values), Describe({{"whole", 3.f},
                                               {"tenth", 0.1f},
                                               {"just past max", std::numeric_limits<float>::max()},
                                               {"neg", -5}}));
}

TEST(PreferenceStoreFileTest, EveryFloatReadsBackBitForBit) {
  PreferenceValues values;
  std::mt19937 random(7);
  // The places where printing or parsing tends to slip: both zeros, the ends of the denormal and
  // normal ranges, 2^24, where floats stop holding each integer, and 1e-45f, which rounds to the
  // smallest denormal.
  const float edges[] = {0.f,
                         -0.f,
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::lowest(),
                         1e-45f,
                         16777216.f,
                         0.3f};
  // The size before the insertion numbers the key, giving "edge 0" to "edge 8" with no duplicate
  // for emplace to drop.
  for (const float edge : edges) values.emplace("edge " + std::to_string(values.size()), edge);
  // Raw bit patterns spread evenly over all exponents. About one in 256 has the top exponent, so
  // some 78 of the 20000 are NaNs and test that spelling too.
  for (int i = 0; i < 20000; ++i)
    values.emplace("random " + std::to_string(i), std::bit_cast<float>(std::uint32_t(random())));
  const auto parsed = PreferenceFile::Parse(PreferenceFile::Serialize(values));
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  EXPECT_EQ(Describe(parsed.values), Describe(values));
}

TEST(PreferenceStoreFileTest, EveryCharacterInKeysAndStringsReadsBack) {
  PreferenceValues values;
  // Stops before 0x80, since a single byte from there up is not UTF-8 and Serialize requires valid
  // text.
  for (int c = 0; c < 0x80; ++c) {
    // Built from single chars so that the NUL of the first round stays inside the string; a C
    // string would end there. Quotes, backslashes and control characters must be escaped both as
    // key and as value.
    const std::string text{'<', char(c), '>'};
    values.emplace(text, text);
  }
  values.emplace("\u00e9\u20ac\U0001F9CA\U0010FFFF", std::string("\uFFFD\u2028"));
  const auto parsed = PreferenceFile::Parse(PreferenceFile::Serialize(values));
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  EXPECT_EQ(Describe(parsed.values), Describe(values));
}

TEST(PreferenceStoreFileTest, IsValidTextAcceptsExactlyWellFormedUtf8) {
  // The valid rows hold the first and last code point of each multi-byte length, such as U+0080
  // and U+07FF for two bytes, and the invalid rows step just outside the rules. The text is a
  // std::string so that the row with a NUL keeps its full length of 3.
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {"", true},
      {std::string("a\0b", 3), true},
      {"\xc2\x80\xdf\xbf", true},                  // two-byte ends
      {"\xe0\xa0\x80\xef\xbf\xbf", true},          // three-byte ends
      {"\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", true},  // four-byte ends
      {"\x80", false},                             // lone continuation
      {"\xc0\xaf", false},                         // overlong '/'
      {"\xe0\x80\xaf", false},                     // overlong, three bytes
      {"\xf0\x80\x80\xaf", false},                 // overlong, four bytes
      {"\xed\xa0\x80", false},                     // surrogate
      {"\xf4\x90\x80\x80", false},                 // past U+10FFFF
      {"\xf8\x88\x80\x80\x80", false},             // five-byte form
      {"\xe2\x82", false},                         // cut short
      {"\xe2(\xac", false},                        // continuation missing
  };
  for (const auto& c : cases)
    EXPECT_EQ(PreferenceFile::IsValidText(c.text), c.valid) << testing::PrintToString(c.text);
}

// Damage a good file thousands of ways: whatever comes out must be a clean failure with a reason,
// or values that save and read back unchanged.
TEST(PreferenceStoreFileTest, MutatedFilesFailCleanlyOrReadBackConsistently) {
  // One entry for each type plus the awkward forms: an escaped quote in a key, four-byte UTF-8,
  // negative zero, an infinity and the smallest int.
  const std::string good = PreferenceFile::Serialize({
      {"best level", 12},
      {"music volume", 0.8f},
      {"sound \"fx\"", -0.f},
      {"player name", std::string("Ana \u00e9\U0001F9CA")},
      {"far", std::numeric_limits<float>::infinity()},
      {"low", std::numeric_limits<int>::min()},
  });
  // Characters that mean something to a JSON reader, so an insertion often gives nearly valid
  // text, plus three bytes that break UTF-8.
  const std::string structural = "{}[]\":,\\0123456789.eE+-tfn \xff\x80\xc3";
  std::mt19937 random(1234);
  // Gives 0 to n - 1, and 0 for n = 0, where the modulo would divide by zero.
  const auto below = [&](std::size_t n) { return n == 0 ? 0 : std::size_t(random() % n); };
  int failures = 0;
  for (int round = 0; round < 5000; ++round) {
    std::string text = good;
    const int edits = 1 + int(below(4));
    for (int e = 0; e < edits; ++e) {
      switch (below(5)) {
        case 0:
          // Flips one bit. It needs a non-empty text, which the check after the switch guarantees
          // for each further edit.
          text[below(text.size())] ^= char(1 << below(8));
          break;
        case 1:
          text.resize(below(text.size()));
          break;
        case 2:
          // The + 1 lets the insertion land after the last character as well.
          text.insert(below(text.size() + 1), 1, structural[below(structural.size())]);
          break;
        case 3:
          if (!text.empty()) text.erase(below(text.size()), 1 + below(8));
          break;
        default: {
          std::string junk(1 + below(16), '\0');
          for (char& c : junk) c = char(random());
          text.insert(below(text.size() + 1), junk);
        }
      }
      // Leaves the edit loop, not the round: the empty text still goes to Parse below.
      if (text.empty()) break;
    }
    SCOPED_TRACE(testing::PrintToString(text));
    const auto parsed = PreferenceFile::Parse(text);
    if (!parsed.Ok()) {
      ++failures;
      // A failed parse must not hand out the entries it had read before it gave up.
      EXPECT_TRUE(parsed.values.empty());
      continue;
    }
    // Compared with what was parsed, not with the original values, since damage may rightly have
    // cost entries.
    const auto again = PreferenceFile::Parse(PreferenceFile::Serialize(parsed.values));
    ASSERT_TRUE(again.Ok()) << again.error;
    ASSERT_EQ(Describe(again.values), Describe(parsed.values));
  }
  // Most damage must be caught; a table of mostly-harmless edits would prove nothing.
  EXPECT_GT(failures, 2500);
}

// A reader that knows no checksums (an older build) finds the file it always read: the version
// and the values, each entry as it was.
TEST(PreferenceStoreFileTest, ChecksumsSitBesideTheValuesWithoutChangingThem) {
  const PreferenceValues values{{"coins", 250}, {"volume", 0.5f}, {"name", std::string("Ana")}};
  const std::string text = PreferenceFile::Serialize(values);
  // The line break and indent are part of the check: Salvage works line by line, so each entry has
  // to stand on a line of its own.
  EXPECT_NE(text.find("\n    \"coins\": {\"int\": 250}"), std::string::npos) << text;
  EXPECT_NE(text.find("\n    \"name\": {\"string\": \"Ana\"}"), std::string::npos) << text;
  EXPECT_NE(text.find("\n    \"volume\": {\"float\": 0.5}"), std::string::npos) << text;
  const std::size_t checksums = text.find("\"checksums\"");
  // The first closing brace ends the checksums, as neither they nor these keys contain one.
  // Skipping 3 characters from it drops the brace, the comma and the line break, which leaves
  // valid JSON.
  const std::size_t end = text.find('}', checksums);
  const std::string withoutChecksums = text.substr(0, checksums) + text.substr(end + 3);
  const auto parsed = PreferenceFile::Parse(withoutChecksums);
  // Whole() and not just Ok(): entries without any checksums object must not be reported as
  // skipped.
  ASSERT_TRUE(parsed.Whole()) << parsed.error << "\n" << withoutChecksums;
  EXPECT_EQ(Describe(parsed.values), Describe(values));
}

// Damage that still reads as JSON costs the entries it touched, never a wrong value.
TEST(PreferenceStoreFileTest, AnEntryThatNoLongerMatchesItsChecksumIsSkipped) {
  const std::string text =
      PreferenceFile::Serialize({{"coins", 250}, {"best", std::string("1200")}, {"zoom", 0.5f}});
  const auto replaced = [&](std::string_view from, std::string_view to, std::size_t after = 0) {
    std::string out = text;
    // If `from` is absent, the replace below throws std::out_of_range, so a case cannot go on with
    // an undamaged text.
    const std::size_t at = out.find(from, after);
    EXPECT_NE(at, std::string::npos) << from;
    return out.replace(at, from.size(), to);
  };
  // Each key stands in both objects; searching from here edits the entry and leaves its checksum
  // alone.
  const std::size_t values = text.find("\"values\"");
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> kept;
    const char* reason;
  } cases[] = {
      {"a value changed", replaced("250", "950"), {"best", "zoom"}, "does not match its checksum"},
      {"a string changed",
       replaced("\"1200\"", "\"1300\""),
       {"coins", "zoom"},
       "does not match its checksum"},
      {"a type changed",
       replaced("{\"float\": 0.5}", "{\"float\": 4}"),
       {"best", "coins"},
       "does not match its checksum"},
      {"a key changed",
       replaced("\"coins\": {", "\"cuins\": {", values),
       {"best", "zoom"},
       "\"coins\" is missing"},
      {"a checksum changed",
       [&] {
         std::string out = text;
         // `"coins": "` is 10 characters long, so this is the first digit of the checksum. It is
         // swapped for another valid digit, which makes a readable checksum that does not match,
         // unlike the "x" put in further down.
         char& digit = out[out.find("\"coins\": \"") + 10];
         digit = digit == '0' ? '1' : '0';
         return out;
       }(),
       {"best", "zoom"},
       "\"coins\" does not match its checksum"},
      {"a checksum's key changed",
       replaced("\"zoom\": \"", "\"zoon\": \""),
       {"best", "coins"},
       "\"zoom\" has no checksum"},
      {"a checksum unreadable",
       replaced("\"best\": \"", "\"best\": \"x"),
       {"coins", "zoom"},
       "\"best\" has a damaged checksum"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = PreferenceFile::Parse(c.text);
    ASSERT_TRUE(parsed.Ok()) << parsed.error << "\n" << c.text;
    EXPECT_FALSE(parsed.Whole());
    std::vector<std::string> kept;
    for (const auto& [key, value] : parsed.values) kept.push_back(key);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, c.kept);
    // One matching reason is enough, because a single edit can cause two: a renamed key leaves an
    // entry without a checksum and a checksum without an entry.
    EXPECT_TRUE(std::any_of(parsed.skippedEntries.begin(), parsed.skippedEntries.end(),
                            [&](const std::string& s) { return s.find(c.reason) != s.npos; }))
        << testing::PrintToString(parsed.skippedEntries);
  }
}

// A text that no longer parses still gives every whole line that matches its checksum; a file
// from before checksums gives every entry that reads.
TEST(PreferenceStoreFileTest, SalvageKeepsEveryLineThatStillReads) {
  const std::string text =
      PreferenceFile::Serialize({{"coins", 250}, {"best", std::string("1200")}, {"zoom", 0.5f}});
  std::string broken = text;
  // Cuts `{"int":` down to `{"in`, so the string never closes on its line. Only that line is
  // spoilt, and its neighbours must survive.
  broken.replace(broken.find("{\"int\": 250}"), 7, "{\"in");  // JSON no more, coins lost
  ASSERT_FALSE(PreferenceFile::Parse(broken).Ok());
  const auto salvaged = PreferenceFile::Salvage(broken);
  EXPECT_EQ(Describe(salvaged.values), Describe({{"best", std::string("1200")}, {"zoom", 0.5f}}));

  std::string changed = text;
  // This line still reads as an entry, so only the checksum can tell Salvage to drop it.
  changed.replace(changed.find("\"1200\""), 6, "\"1300\"");
  changed.erase(changed.rfind('}'));  // cut: no longer JSON either
  EXPECT_EQ(Describe(PreferenceFile::Salvage(changed).values),
            Describe({{"coins", 250}, {"zoom", 0.5f}}));

  // With no checksums, reading is the only test: the complete "coins" line is kept and the key cut
  // off at "zo" is lost.
  const auto old = PreferenceFile::Salvage(
      "{\"version\": 1, \"values\": {\n  \"coins\": {\"int\": 250},\n  \"zo");
  EXPECT_EQ(Describe(old.values), Describe({{"coins", 250}}));
  EXPECT_TRUE(PreferenceFile::Salvage("\x89PNG\r\n").values.empty());
}

}  // namespace
}  // namespace engine
