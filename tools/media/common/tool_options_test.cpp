/*
 * Runs the parser on short command lines, one good and four faulty, and checks the values or the
 * error text that come back.
 */
#include "tools/media/common/tool_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace media {
namespace {

std::optional<ToolOptions> Parse(std::vector<const char*> arguments, std::string* error) {
  // The parser starts at index 1, so a program name has to fill index 0.
  arguments.insert(arguments.begin(), "tool");
  return ParseToolOptions(static_cast<int>(arguments.size()), arguments.data(),
                          {{"out", ""}, {"emoji-font", "/default.ttf"}}, error);
}

TEST(ToolOptionsTest, OptionsOverrideTheirDefaultsAndMistakesAreRefusedNotIgnored) {
  std::string error;
  const auto given = Parse({"assets", "--out", "/tmp/x"}, &error);
  ASSERT_TRUE(given) << error;
  EXPECT_EQ(given->folder, "assets");
  EXPECT_EQ(given->values.at("out"), "/tmp/x");
  EXPECT_EQ(given->values.at("emoji-font"), "/default.ttf");

  struct Case {
    std::vector<const char*> arguments;
    const char* reason;
  };
  // Each reason is searched for within the message, so it may be just a part: "no folder" matches
  // "no folder given".
  const Case mistakes[] = {{{}, "no folder"},
                           {{"assets", "--font", "x"}, "unknown option --font"},
                           {{"assets", "--out"}, "--out needs a value"},
                           {{"assets", "other"}, "more than one folder"}};
  for (const Case& c : mistakes) {
    EXPECT_FALSE(Parse(c.arguments, &error)) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace media
