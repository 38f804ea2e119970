/*
 * Checks Regex through its public calls: global replacement, matching, error reporting and moving.
 * The table tests compile each row's pattern afresh and print it when the row fails. SplitWords
 * chains two replacements whose order matters, and its table runs them over ASCII and accented
 * names.
 */
#include "engine/text/regex.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// The two passes that turn a type name into words for display.
std::string SplitWords(const std::string& name) {
  // Splits a run of capitals before its last one when a lower-case letter follows: in ABCTest it
  // matches "CTe" and writes "C Te". The space it adds follows a character that is not lower-case,
  // so the second pass does not split there again.
  static const Regex acronymEnd("(\\P{Ll})(\\P{Ll}\\p{Ll})");
  static const Regex wordEnd("(\\p{Ll})(\\P{Ll})");
  return wordEnd.ReplaceAll(acronymEnd.ReplaceAll(name, "$1 $2"), "$1 $2");
}

TEST(RegexReplaceAll, SplitsNamesIntoWords) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ABCTest", "ABC Test"},
      {"MatchIt", "Match It"},
      {"CubeBuilder2", "Cube Builder 2"},
      {"ÉcoleÉté", "École Été"},
      {"ÉCOLEÉté", "ÉCOLE Été"},
      {"straße", "straße"},
      {"", ""},
  };
  for (const auto& [name, words] : cases) EXPECT_EQ(SplitWords(name), words) << name;
}

TEST(RegexReplaceAll, FollowsTheReplacementSyntax) {
  struct Case {
    const char* pattern;
    const char* replacement;
    const char* input;
    const char* expected;
  };
  // In "$$1=${1}0" the doubled dollar makes "$1=" plain text, and the braces keep the 0 from being
  // read as part of the group number.
  const std::vector<Case> cases = {
      {"a", "b", "banana", "bbnbnb"},
      {"aa", "x", "aaaaa", "xxa"},  // matches do not overlap
      {"(\\d+)-(\\d+)", "$2-$1", "1-22 333-4", "22-1 4-333"},
      {"(a)|(b)", "[$1$2]", "ab", "[a][b]"},  // a group left out of the match is empty
      {"(x)", "$$1=${1}0", "x", "$1=x0"},
      {"x*", "-", "abc", "-a-b-c-"},  // empty matches advance instead of looping
      {"", "|", "éß", "|é|ß|"},       // and advance by a whole character
      {"\\w+", "<$0>", "né à 5", "<né> <à> <5>"},
      {"z", "y", "abc", "abc"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Regex(c.pattern).ReplaceAll(c.input, c.replacement), c.expected) << c.pattern;
}

TEST(RegexReplaceAll, GrowsPastItsFirstGuessOfTheOutputSize) {
  const std::string input(10000, 'a');
  // The first buffer holds 10000 + 2500 + 64 = 12564 bytes for a result of 100000, so this goes
  // through the second pass.
  const std::string output = Regex("a").ReplaceAll(input, "0123456789");
  EXPECT_EQ(output.size(), 100000u);
  EXPECT_EQ(output.substr(99990), "0123456789");
}

TEST(RegexReplaceAll, RejectsAReplacementNamingAMissingGroup) {
  EXPECT_THROW(Regex("(a)").ReplaceAll("a", "$2"), RegexError);
  // A lone dollar is a syntax error in the replacement, not a literal dollar.
  EXPECT_THROW(Regex("a").ReplaceAll("a", "$"), RegexError);
}

TEST(RegexIsMatch, MatchesAnywhereAndKnowsUnicodeClasses) {
  struct Case {
    const char* pattern;
    const char* text;
    bool matches;
  };
  // The last two rows hold a byte that is not UTF-8: "b" is found after it, but "." cannot match
  // it. Their literals are split because "\xffb" would read b as a hex digit.
  const std::vector<Case> cases = {
      {"^\\p{Lu}", "Élan", true},
      {"^\\p{Lu}", "élan", false},
      {"\\d", "abc4", true},
      {"^.$", "ß", true},
      {"^\\w+$", "Ωmega", true},
      {"cube", "", false},
      {"^$", "", true},
      {"b",
       "a\xff"
       "b",
       true},
      {"^.b",
       "\xff"
       "b",
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(Regex(c.pattern).IsMatch(c.text), c.matches) << c.pattern;
}

TEST(Regex, ABadPatternThrowsWithMessageAndOffset) {
  try {
    Regex bad("ab(c");
    FAIL() << "no error";
  } catch (const RegexError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("missing closing parenthesis"), std::string::npos) << message;
    // Offset 4 is the end of the four-byte pattern, where the open group is found unclosed.
    EXPECT_NE(message.find("offset 4"), std::string::npos) << message;
  }
  EXPECT_THROW(Regex("\\p{NoSuchProperty}"), RegexError);
}

TEST(Regex, MovesItsCompiledCode) {
  Regex first("x");
  Regex second(std::move(first));
  EXPECT_TRUE(second.IsMatch("x"));
  Regex third("y");
  third = std::move(second);
  EXPECT_TRUE(third.IsMatch("x"));
  EXPECT_FALSE(third.IsMatch("y"));
}

}  // namespace
}  // namespace engine
