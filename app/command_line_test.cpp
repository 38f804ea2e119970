/*
 * Runs the parser on argument lists as main would hand them over, without the program's name. One
 * test reads back accepted values, one goes through mistakes and their messages, one compares
 * parsed moments with ones built directly, and the last ties the usage text to the option names.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

// Takes the vector by value so that tests can pass a braced list, and makes the error optional.
std::optional<CommandLine> Parse(std::vector<std::string> arguments, std::string* error = nullptr) {
  return CommandLine::Parse(arguments, error);
}

TEST(CommandLineTest, ReadsEveryOption) {
  const auto options = Parse({"--game", "SpeedCube", "--sphere", "--fixed", "--windowed", "--size",
                              "540x960", "--seed", "42", "--msaa", "0", "--assets", "/opt/x",
                              "--screenshot", "a.png", "--frames", "5"});
  // An ASSERT leaves the test here, before the lines below would dereference an empty optional.
  ASSERT_TRUE(options.has_value());
  EXPECT_EQ(options->game, "SpeedCube");
  EXPECT_TRUE(options->sphere);
  EXPECT_TRUE(options->fixedRotation);
  // The optional must hold false, not be empty: --windowed is a choice, while the plain case below
  // makes none.
  EXPECT_EQ(options->fullscreen, false);
  EXPECT_EQ(options->size, glm::ivec2(540, 960));
  EXPECT_EQ(options->seed, 42u);
  EXPECT_EQ(options->multisamples, 0);
  EXPECT_EQ(options->assets, std::filesystem::path("/opt/x"));
  EXPECT_EQ(options->screenshot, std::filesystem::path("a.png"));
  EXPECT_EQ(options->FramesToRun(), 5);
  EXPECT_TRUE(options->scripted());
  const auto plain = Parse({});
  ASSERT_TRUE(plain.has_value());
  EXPECT_FALSE(plain->scripted());
  EXPECT_FALSE(plain->fullscreen.has_value());
}

TEST(CommandLineTest, MistakesAreNamed) {
  struct Case {
    std::vector<std::string> arguments;
    std::string says;
  };
  // Each case breaks one rule. "0x720" has a width of 0, "12a0x720" stops at the "a", 2027 has no
  // 29 February, and hour 24 is past 23.
  const Case cases[] = {
      {{"--size", "1280"}, "--size"},
      {{"--size", "0x720"}, "--size"},
      {{"--size", "12a0x720"}, "--size"},
      {{"--size"}, "--size"},
      {{"--frames", "0"}, "--frames"},
      {{"--seed", "-3"}, "--seed"},
      {{"--msaa", "32"}, "--msaa"},
      {{"--game"}, "--game"},
      {{"--sphere"}, "--sphere and --fixed go with --game"},
      {{"--script", "a", "--screenshot", "b.png"}, "does not go with"},
      {{"--script", "a", "--frames", "3"}, "does not go with"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"--dev-now", "2027-01-02T09:30"}, "--dev-now goes with --dev"},
      {{"--dev", "--dev-now"}, "--dev-now wants"},
      {{"--dev", "--dev-now", "tomorrow"}, "--dev-now wants"},
      {{"--dev", "--dev-now", "2027-02-29T09:30"}, "--dev-now wants"},
      {{"--dev", "--dev-now", "2027-01-02 09:30"}, "--dev-now wants"},
      {{"--dev", "--dev-now", "2027-01-02T24:00"}, "--dev-now wants"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The first argument labels a failure, so every case needs at least one.
    EXPECT_FALSE(Parse(c.arguments, &error).has_value()) << c.arguments[0];
    // Only a part of the message is compared, which leaves the rest of the wording free to change.
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(CommandLineTest, TheDeveloperClockTakesAnIsoMomentLocalOrUtc) {
  struct Case {
    const char* text;
    engine::DateTime moment;
  };
  // The first case leaves the seconds out and expects 0; the second has them, ends in Z and falls
  // on a leap day.
  const Case cases[] = {
      {"2027-01-02T09:30", engine::DateTime(2027, 1, 2, 9, 30, 0, engine::DateTimeKind::Local)},
      {"2028-02-29T23:59:58Z",
       engine::DateTime(2028, 2, 29, 23, 59, 58, engine::DateTimeKind::Utc)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto options = Parse({"--dev", "--dev-now", c.text});
    ASSERT_TRUE(options.has_value());
    ASSERT_TRUE(options->devNow.has_value());
    EXPECT_EQ(options->devNow->Ticks(), c.moment.Ticks());
    // The kind is compared apart from the ticks, so that a Z that was read but not passed on shows
    // up.
    EXPECT_EQ(options->devNow->Kind(), c.moment.Kind());
  }
}

TEST(CommandLineTest, TheUsageNamesEveryOption) {
  const std::string usage = CommandLine::Usage();
  // The usage text is a literal that nothing links to Parse, so a new option needs adding there
  // and in this list by hand.
  for (const char* option : {"--game", "--sphere", "--fixed", "--windowed", "--fullscreen",
                             "--size", "--script", "--screenshot", "--frames", "--seed", "--msaa",
                             "--assets", "--help", "--version", "--dev-now"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
