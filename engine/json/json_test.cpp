/*
 * Exercises the JSON reader and writer through small record types whose Visit passes each field's
 * name and a reference to it to a visitor. The one Visit serves writing, reading and the search
 * for absent keys, so its call order is also the key order of the written text. Failure cases
 * match fragments of the error messages, so the field paths and the wording in those messages are
 * part of what is pinned down here. Later tests cover picking one member out of a text, glm
 * vectors as fields and the nesting limit.
 */
#include "engine/json/json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// Enums travel as their integers: Dark is written as -2, and the text "Dark" is refused where a
// Shade is expected. The negative value and the gap up to 7 keep a position in the list from
// passing for the value.
enum class Shade : int { Dark = -2, Plain = 0, Bright = 7 };

// The defaults differ from zero and empty, so a key that was left out can be told from one that
// was read as 0 or "".
struct Inner {
  int count = 3;
  std::string label = "inner";
  std::vector<int> items;
  bool operator==(const Inner&) const = default;
  template <class V>
  void Visit(V& v) {
    v("count", count);
    v("label", label);
    v("items", items);
  }
};

// A field added here also needs a line in Visit, or it is neither written nor read. It then
// changes the exact text expected by the compact-writing test and the lists of absent keys.
struct Everything {
  bool flag = false;
  int number = 0;
  std::int64_t wide = 0;
  float ratio = 0;
  double precise = 0;
  std::string text;
  Shade shade = Shade::Plain;
  Inner inner;
  std::vector<Inner> list;
  // vector<bool> hands out proxy objects instead of bool references, so its elements cannot be
  // read through a plain bool& as those of other vectors can.
  std::vector<bool> switches;
  std::vector<std::string> words;
  bool operator==(const Everything&) const = default;
  template <class V>
  void Visit(V& v) {
    v("flag", flag);
    v("number", number);
    v("wide", wide);
    v("ratio", ratio);
    v("precise", precise);
    v("text", text);
    v("shade", shade);
    v("inner", inner);
    v("list", list);
    v("switches", switches);
    v("words", words);
  }
};

// Has no operator== because the round trip compares bit patterns: == would take -0.0 and 0.0 for
// the same value.
struct Floats {
  float f = 0;
  double d = 0;
  template <class V>
  void Visit(V& v) {
    v("f", f);
    v("d", d);
  }
};

TEST(JsonWrite, IsCompactWithKeysInVisitOrder) {
  Everything e;
  e.flag = true;
  e.number = -5;
  // The minimum has no positive counterpart in 64 bits, so negating it before printing the digits
  // would overflow.
  e.wide = std::numeric_limits<std::int64_t>::min();
  // Must come out as 0.1; printed by way of a double it would read 0.10000000149011612.
  e.ratio = 0.1f;
  e.precise = 2.5;
  e.text = "a\"b\n";
  e.shade = Shade::Dark;
  e.inner.items = {1, 2};
  e.list = {Inner{}};
  e.switches = {true, false};
  e.words = {"x"};
  // The adjacent literals join into one string, so the expected text holds no space or line break
  // between members.
  EXPECT_EQ(Json::Write(e),
            R"({"flag":true,"number":-5,"wide":-9223372036854775808,"ratio":0.1,"precise":2.5,)"
            R"("text":"a\"b\n","shade":-2,"inner":{"count":3,"label":"inner","items":[1,2]},)"
            R"("list":[{"count":3,"label":"inner","items":[]}],"switches":[true,false],)"
            R"("words":["x"]})");
}

TEST(JsonRoundTrip, KeepsEveryFieldTypeAtItsLimits) {
  Everything e;
  e.flag = true;
  e.number = std::numeric_limits<int>::min();
  e.wide = std::numeric_limits<std::int64_t>::max();
  e.ratio = std::numeric_limits<float>::max();
  // The smallest subnormal double is lost if reading rounds tiny numbers to zero or treats
  // underflow as an error.
  e.precise = std::numeric_limits<double>::denorm_min();
  // Mixes multi-byte UTF-8 with characters that JSON allows only in escaped form: the control
  // character, the backslash and the tab. The space after \x01 ends the hex escape.
  e.text = "Été ß 漢字 \x01 \\ / \t";
  e.shade = Shade::Bright;
  // The empty label has to overwrite the default "inner", which shows that an empty string is
  // written and read like any other.
  e.inner = {-1, "", {std::numeric_limits<int>::max(), 0}};
  e.list = {Inner{1, "a", {}}, Inner{2, "b", {9}}};
  e.switches = {false, true, true};
  e.words = {"", "é"};
  EXPECT_EQ(Json::Read<Everything>(Json::Write(e)), e);
}

TEST(JsonRoundTrip, FloatsAndDoublesReadBackBitForBit) {
  // The fixed seed gives the same cases on every run, so a failure can be repeated.
  std::mt19937_64 random(20240611);
  // Hand-picked edges come first: signed zeros, subnormals, the smallest normal values and the
  // largest magnitudes. 16777217 is 2^24+1 and 9007199254740993 is 2^53+1, each one past the range
  // where every integer fits its type, so the literals themselves already round to a neighbour.
  std::vector<Floats> cases = {{0.1f, 0.1},
                               {-0.0f, -0.0},
                               {1.0f / 3.0f, 1.0 / 3.0},
                               {std::numeric_limits<float>::denorm_min(), 5e-324},
                               {std::numeric_limits<float>::min(), 2.2250738585072014e-308},
                               {16777217.0f, 9007199254740993.0},
                               {-3.4028235e38f, 1.7976931348623157e308}};
  while (cases.size() < 20000) {
    // One draw serves both types: its low 32 bits become the float and all 64 the double. Random
    // bits spread over the whole range of exponents, which random values between two bounds would
    // not.
    const auto bits = random();
    const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    const auto d = std::bit_cast<double>(bits);
    // NaN and infinity are dropped because Write throws on them; the loop draws again until the
    // list holds 20000 cases.
    if (std::isfinite(f) && std::isfinite(d)) cases.push_back({f, d});
  }
  for (const Floats& c : cases) {
    const std::string text = Json::Write(c);
    const auto back = Json::Read<Floats>(text);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back.f), std::bit_cast<std::uint32_t>(c.f)) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(back.d), std::bit_cast<std::uint64_t>(c.d)) << text;
  }
}

// An unknown key is skipped together with its whole nested value, and a null under an unknown key
// is no error, although null for a known int is.
TEST(JsonRead, LeavesMissingKeysAndIgnoresUnknownOnes) {
  const auto e = Json::Read<Everything>(R"({"number":4,"unknown":{"deep":[1,2]},"extra":null})");
  Everything expected;
  expected.number = 4;
  EXPECT_EQ(e, expected);
}

// A record that is absent is named once, by its own key, while one that is present is searched for
// its missing fields. So {"unknown":1} yields "inner" and not "inner.count", and a list element
// holding only a label yields "list[1].count" and "list[1].items". Unknown keys are not reported.
TEST(JsonAbsentKeys, NamesEveryFieldTheTextLeavesOutWherePresentRecordsAreNested) {
  struct Case {
    const char* text;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {R"({"flag":true,"number":1,"wide":2,"ratio":1,"precise":2,"text":"","shade":0,)"
       R"("inner":{"count":1,"label":"","items":[]},"list":[],"switches":[],"words":[]})",
       {}},
      {R"({"flag":true,"number":1,"wide":2,"ratio":1,"precise":2,"text":"","shade":0,)"
       R"("inner":{"count":1,"items":[]},"list":[{"count":1,"label":"","items":[]},{"label":""}],)"
       R"("switches":[],"words":[]})",
       {"inner.label", "list[1].count", "list[1].items"}},
      {R"({"unknown":1})",
       {"flag", "number", "wide", "ratio", "precise", "text", "shade", "inner", "list", "switches",
        "words"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Json::AbsentKeys<Everything>(c.text), c.absent);
  }
  // Absence is only a question for well-formed text of the right shape: an array in place of a
  // record throws, and so does text that is cut off.
  EXPECT_THROW(Json::AbsentKeys<Everything>(R"({"inner":[1]})"), JsonError);
  EXPECT_THROW(Json::AbsentKeys<Everything>("{"), JsonError);
}

TEST(JsonReadInto, LaysTheTextOverCurrentValues) {
  Everything e;
  e.text = "kept";
  e.inner = {8, "kept label", {1, 2, 3}};
  e.words = {"old", "words"};
  Json::ReadInto(R"({"inner":{"count":9,"items":[4]},"words":["new"]})", e);
  EXPECT_EQ(e.text, "kept");
  // A present record merges key by key; a present vector replaces the old one whole.
  EXPECT_EQ(e.inner, (Inner{9, "kept label", {4}}));
  EXPECT_EQ(e.words, std::vector<std::string>{"new"});
}

TEST(JsonReadEachFieldInto, AFieldThatDoesNotReadKeepsItsValueAloneAndIsNamed) {
  struct Case {
    const char* name;
    std::string text;
    const char* unreadable;  // a fragment of the one line reported, or nullptr for none
  };
  // A failed number stands before text both in the JSON and in Visit, so text arriving as "t"
  // shows that reading went on past the failure. 20.0 is refused for an int although its value is
  // whole.
  const Case cases[] = {
      {"all good", R"({"number":20,"text":"t"})", nullptr},
      {"a fraction for an int", R"({"number":20.0,"text":"t"})", "'number' expects an integer"},
      {"text for an int", R"({"number":"20","text":"t"})", "'number' expects an integer"},
      {"null for an int", R"({"number":null,"text":"t"})", "'number' expects an integer"},
      {"out of range", R"({"number":3000000000,"text":"t"})", "'number' holds 3000000000"},
      {"a number for text", R"({"text":5,"number":20})", "'text' expects a string"},
      {"a bad element of a vector", R"({"words":["a",1],"number":20,"text":"t"})",
       "'words[1]' expects a string"},
      {"a bad field of a nested record", R"({"inner":{"count":"x"},"number":20,"text":"t"})",
       "'inner.count' expects an integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Everything e;
    // These starting values differ both from the defaults and from the values in the texts, so
    // kept, reset and newly read fields can be told apart.
    e.number = 7;
    e.text = "kept";
    e.words = {"old"};
    e.inner.count = 8;
    const std::vector<std::string> unreadable = Json::ReadEachFieldInto(c.text, e);
    if (!c.unreadable) {
      EXPECT_TRUE(unreadable.empty());
    } else {
      ASSERT_EQ(unreadable.size(), 1u);
      EXPECT_NE(unreadable[0].find(c.unreadable), std::string::npos) << unreadable[0];
    }
    // The quotes are part of the search, so only a fragment about the top-level field matches. For
    // 'words[1]' and 'inner.count' both flags stay false, and number and text must have been read.
    const bool numberBad =
        c.unreadable && std::string(c.unreadable).find("'number'") != std::string::npos;
    const bool textBad =
        c.unreadable && std::string(c.unreadable).find("'text'") != std::string::npos;
    EXPECT_EQ(e.number, numberBad ? 7 : 20);
    EXPECT_EQ(e.text, textBad ? "kept" : "t");
    EXPECT_EQ(e.words, std::vector<std::string>{"old"})
        << "a vector that does not read stays whole";
    EXPECT_EQ(e.inner.count, 8) << "a record that does not read stays whole";
  }
}

TEST(JsonReadEachFieldInto, TextThatIsNoRecordStillThrows) {
  // The second text is a JSON string whose contents look like an object; it still counts as a
  // string and is not parsed a second time.
  for (const char* text : {"[1,2]", "\"{\\\"number\\\":20}\"", "20", "null", "{\"number\":"}) {
    SCOPED_TRACE(text);
    Everything e;
    EXPECT_THROW(Json::ReadEachFieldInto(text, e), JsonError);
    EXPECT_EQ(e, Everything{});
  }
}

TEST(JsonRead, RejectsBadTextWithAMessageThatSaysWhereAndWhat) {
  struct Case {
    std::string text;
    std::vector<std::string> fragments;
  };
  // The brackets balance, so the depth of 600 is the only thing that can make this text malformed.
  const std::string deep = std::string(600, '[') + std::string(600, ']');
  // Paths lead through records and lists to the exact element, as in 'list[1].items[1]'. In
  // {"number":1,} column 13 is the closing brace after the stray comma, counted from 1. 1e39 is a
  // valid number too large for a float, whereas 1e999999 is too large even for a double and is
  // reported as malformed.
  const std::vector<Case> cases = {
      {R"({"number":"5"})", {"'number' expects an integer, found a string"}},
      {R"({"number":1.5})", {"'number' expects an integer, found a number with a fraction"}},
      {R"({"number":3000000000})", {"'number' holds 3000000000, out of range"}},
      {R"({"wide":9223372036854775808})", {"'wide'", "out of range"}},
      {R"({"ratio":1e39})", {"'ratio'", "out of range for a float"}},
      {R"({"flag":1})", {"'flag' expects a boolean, found an integer"}},
      {R"({"shade":"Dark"})", {"'shade' expects an integer"}},
      {R"({"inner":[]})", {"'inner' expects an object, found an array"}},
      {R"({"list":[{},{"items":[1,"b"]}]})", {"'list[1].items[1]' expects an integer"}},
      {R"({"words":"x"})", {"'words' expects an array"}},
      {R"({"switches":[true,null]})", {"'switches[1]' expects a boolean, found null"}},
      {R"([1,2])", {"the top level expects an object, found an array"}},
      {R"("text")", {"the top level expects an object"}},
      {R"({"number":1,})", {"malformed", "line 1, column 13"}},
      {"{\n\"number\": tru}", {"malformed", "line 2"}},
      {"", {"malformed"}},
      {R"({"a":1} x)", {"malformed"}},
      {"{\"text\":\"\xff\"}", {"malformed"}},
      {deep, {"malformed", "deeper than 512"}},
      {"8877777e777777777", {"malformed"}},  // a number past every type: found by fuzzing
      {R"({"ratio":1e999999})", {"malformed"}},
  };
  for (const Case& c : cases) {
    try {
      Json::Read<Everything>(c.text);
      // Reached only when Read did not throw; the failure is recorded and the remaining cases
      // still run.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const JsonError& e) {
      for (const std::string& fragment : c.fragments)
        EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos)
            << "'" << e.what() << "' lacks '" << fragment << "'";
    }
  }
}

TEST(JsonWrite, RejectsValuesJsonCannotHold) {
  Floats nan{std::nanf(""), 0};
  EXPECT_THROW(Json::Write(nan), JsonError);
  Floats inf{0, std::numeric_limits<double>::infinity()};
  EXPECT_THROW(Json::Write(inf), JsonError);
  Everything badText;
  // 0xC3 opens a two-byte UTF-8 sequence that is never completed.
  badText.text = "\xc3";
  EXPECT_THROW(Json::Write(badText), JsonError);
}

TEST(JsonMemberText, AnswersOneMemberAsCompactText) {
  const std::string object =
      R"({ "a" : { "z" : 1, "b" : [ true, "é" ] }, "s" : "x\"y", "n" : null })";
  EXPECT_EQ(Json::MemberText(object, "a"), R"({"z":1,"b":[true,"é"]})");
  EXPECT_EQ(Json::MemberText(object, "s"), R"("x\"y")");
  // A member holding null answers the text "null", which keeps it apart from a missing member,
  // whose answer is nullopt.
  EXPECT_EQ(Json::MemberText(object, "n"), "null");
  EXPECT_EQ(Json::MemberText(object, "missing"), std::nullopt);
  EXPECT_EQ(Json::MemberText(object, "z"), std::nullopt) << "only top-level members count";
}

TEST(JsonMemberText, RejectsMalformedTextAndNonObjects) {
  // Member "a" is complete before the text breaks off, so the whole text has to be checked before
  // an answer is given.
  EXPECT_THROW(Json::MemberText(R"({"a":1)", "a"), JsonError);
  EXPECT_THROW(Json::MemberText(R"([{"a":1}])", "a"), JsonError);
  EXPECT_THROW(Json::MemberText("", "a"), JsonError);
}

}  // namespace
}  // namespace engine

namespace {

// The glm fields have no Visit of their own. The vec4 uses the keys r, g, b and a, the smaller
// vectors x, y and z.
struct Placed {
  glm::vec2 anchor{0.0f};
  glm::vec3 origin{1, 2, 3};
  glm::vec4 color{1.0f};
  template <class V>
  void Visit(V& v) {
    v("anchor", anchor);
    v("origin", origin);
    v("color", color);
  }
};

TEST(JsonVectors, AreObjectsOfTheirComponents) {
  // The fractions are exact in binary, so text and values can be compared without tolerance. Whole
  // floats are written with ".0".
  Placed placed;
  placed.anchor = {0.5f, 1};
  placed.color = {0.25f, 0.5f, 0.75f, 1};
  const std::string text = engine::Json::Write(placed);
  EXPECT_EQ(text, R"({"anchor":{"x":0.5,"y":1.0},"origin":{"x":1.0,"y":2.0,"z":3.0},)"
                  R"("color":{"r":0.25,"g":0.5,"b":0.75,"a":1.0}})");
  const Placed back = engine::Json::Read<Placed>(text);
  EXPECT_EQ(back.origin, placed.origin);
  EXPECT_EQ(back.color, placed.color);
  // A missing component keeps its value; a vector that is not an object is an error.
  const Placed partial = engine::Json::Read<Placed>(R"({"origin":{"z":9}})");
  EXPECT_EQ(partial.origin, glm::vec3(1, 2, 9));
  EXPECT_THROW(engine::Json::Read<Placed>(R"({"origin":[1,2,3]})"), engine::JsonError);
}

}  // namespace

namespace engine {
namespace {

// The one depth rule of every JSON reader: brackets inside strings (escaped quotes too) do not
// count, closing brackets give depth back, and the answer names the bracket that goes too deep.
TEST(JsonDepthTest, FirstTooDeepFindsTheBracketBeyondTheLimit) {
  struct Case {
    const char* text;
    int maxDepth;
    // The position of the offending bracket counted from 1, or 0 when the text stays within the
    // limit. In {"a":[{"b":1}]} with a limit of 2, the third bracket is the seventh character.
    std::size_t expected;
  };
  const Case cases[] = {
      {"{}", 1, 0},
      {"[[]]", 1, 2},
      {"[[]]", 2, 0},
      {"[][][]", 1, 0},
      {R"({"a":"[[[["})", 1, 0},
      {R"({"a":"\"[[["})", 1, 0},
      {R"({"a":[{"b":1}]})", 3, 0},
      {R"({"a":[{"b":1}]})", 2, 7},
      {R"({"a":[{"b":1}]})", 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Json::FirstTooDeep(c.text, c.maxDepth), c.expected);
  }
}

}  // namespace
}  // namespace engine
