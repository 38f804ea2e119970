/*
 * Turns the argument list into a CommandLine in one pass, then checks the options against each
 * other. Each option that takes a value pulls it from the next argument and checks it on the spot.
 * The first mistake ends parsing with a message and an empty result, so a caller never sees
 * half-read options. The number, size and moment readers only report success or failure; the
 * wording of the message is left to Parse.
 */
#include "app/command_line.h"

#include <charconv>
#include <limits>

namespace {

// Succeeds only when the number uses up the whole text: "12a" stops at the "a" and fails, and so
// do empty text and a value too large for Int. from_chars skips no spaces and takes no plus sign,
// and it accepts a minus only for signed types.
template <class Int>
bool ParseNumber(const std::string& text, Int& value) {
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  return failure == std::errc() && stop == end;
}

bool ParseSize(const std::string& text, glm::ivec2& size) {
  // Only the first x splits the text, so "1280x720" gives 1280 and 720, while in "1x2x3" the
  // height "2x3" fails to parse.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), size.x) && ParseNumber(text.substr(x + 1), size.y) &&
         size.x > 0 && size.y > 0;
}

}  // namespace

std::optional<engine::DateTime> CommandLine::ParseMoment(const std::string& text) {
  std::string rest = text;
  engine::DateTimeKind kind = engine::DateTimeKind::Local;
  if (!rest.empty() && (rest.back() == 'Z' || rest.back() == 'z')) {
    // The suffix is removed here so that the length and position checks below are the same for
    // local and UTC times.
    kind = engine::DateTimeKind::Utc;
    rest.pop_back();
  }
  // YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS, every field its full width.
  if (rest.size() != 16 && rest.size() != 19) return std::nullopt;
  // The length test above makes these indexes valid; position 16 exists only in the 19-character
  // form, hence its own length check.
  if (rest[4] != '-' || rest[7] != '-' || (rest[10] != 'T' && rest[10] != 't') || rest[13] != ':' ||
      (rest.size() == 19 && rest[16] != ':'))
    return std::nullopt;
  // The seconds keep this zero when the text has only hours and minutes.
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ParseNumber(rest.substr(0, 4), year) || !ParseNumber(rest.substr(5, 2), month) ||
      !ParseNumber(rest.substr(8, 2), day) || !ParseNumber(rest.substr(11, 2), hour) ||
      !ParseNumber(rest.substr(14, 2), minute) ||
      (rest.size() == 19 && !ParseNumber(rest.substr(17, 2), second)))
    return std::nullopt;
  // DateTime logs impossible dates; they are turned away here first.
  static constexpr int kDaysIn[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // By this rule 2028 and 2000 are leap years, 2027 and 1900 are not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month has to be tested before the day, since it indexes the table. February has 29 there,
  // so 29 February 2027 passes the table and is turned away by the leap test.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > kDaysIn[month - 1] ||
      (month == 2 && day == 29 && !leap) || hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  return engine::DateTime(year, month, day, hour, minute, second, kind);
}

std::string CommandLine::Usage() {
  return R"(Usage: lumarith [options]

Turn the block, tap two cubes with the same design to clear them, clear the block to win.

Options:
  --game TYPE         start straight into a game of TYPE (StandardGame, LimitedTimeGame,
                      SpeedCube, MatchIt, CubeBuilder, PictureSearch, GiantGame)
  --sphere            with --game: the block as a sphere instead of a cube
  --fixed             with --game: fixed rotation
  --dev               developer aids on screen (the main menu's button that fills the bank)
  --dev-now TIME      with --dev: the game's clock starts at TIME, an ISO date-time such as
                      2027-01-02T09:30 (local) or 2027-01-02T09:30:00Z (UTC), and runs on
  --windowed          open in a window
  --fullscreen        open fullscreen (F11 switches at any time)
  --size WxH          the window's size in points, e.g. 540x960 or 1280x720
  --script FILE       play the actions in FILE (see docs/scripted-mode.md), then quit;
                      exits non-zero when an assertion fails
  --screenshot PATH   save a screenshot after --frames frames (default 30), then quit
  --frames N          quit after N frames (with --screenshot: take it then)
  --seed N            deal the cubes from this random seed
  --msaa N            samples per pixel (0: none); by default 4 on a graphics card and
                      none on a software renderer
  --assets DIR        read the game's content from DIR
  --help              show this and quit
  --version           show the version and quit
)";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& arguments,
                                              std::string* error) {
  CommandLine options;
  // The nullopt converts to Parse's empty result, which lets a branch report and leave in one
  // statement. The message is dropped when the caller passed no place for it.
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // The value of an option that takes one.
    auto value = [&](std::string& out) {
      // Moving i past the value keeps the loop from reading it as an option. The next argument is
      // taken whatever it looks like, and a last option with nothing after it fails.
      if (i + 1 >= arguments.size()) return false;
      out = arguments[++i];
      return true;
    };
    std::string text;
    if (option == "--help" || option == "-h") {
      options.help = true;
    } else if (option == "--version") {
      options.version = true;
    } else if (option == "--windowed") {
      // This and --fullscreen write the same field, so the later of the two wins; with neither it
      // stays empty, which is different from false.
      options.fullscreen = false;
    } else if (option == "--fullscreen") {
      options.fullscreen = true;
    } else if (option == "--sphere") {
      options.sphere = true;
    } else if (option == "--fixed") {
      options.fixedRotation = true;
    } else if (option == "--dev") {
      options.developerAids = true;
    } else if (option == "--dev-now") {
      // The assignment inside the condition stores the moment and tests it at once; an empty
      // result goes to the message.
      if (!value(text) || !(options.devNow = ParseMoment(text)))
        return fail(
            "--dev-now wants an ISO date-time, e.g. 2027-01-02T09:30 or "
            "2027-01-02T09:30:00Z");
    } else if (option == "--size") {
      glm::ivec2 size;
      if (!value(text) || !ParseSize(text, size))
        return fail("--size wants WIDTHxHEIGHT in points, e.g. 1280x720");
      options.size = size;
    } else if (option == "--script") {
      if (!value(text) || text.empty()) return fail("--script wants a file");
      options.script = text;
    } else if (option == "--screenshot") {
      if (!value(text) || text.empty()) return fail("--screenshot wants a file to write");
      options.screenshot = text;
    } else if (option == "--frames") {
      int frames = 0;
      if (!value(text) || !ParseNumber(text, frames) || frames < 1)
        return fail("--frames wants a number of frames, 1 or more");
      options.frames = frames;
    } else if (option == "--game") {
      if (!value(text) || text.empty()) return fail("--game wants a game type, e.g. StandardGame");
      options.game = text;
    } else if (option == "--seed") {
      // Being unsigned and 32 bits wide, it makes ParseNumber refuse "-3" and anything above
      // 4294967295.
      std::uint32_t seed = 0;
      if (!value(text) || !ParseNumber(text, seed)) return fail("--seed wants a whole number");
      options.seed = seed;
    } else if (option == "--msaa") {
      int samples = 0;
      if (!value(text) || !ParseNumber(text, samples) || samples < 0 || samples > 16)
        return fail("--msaa wants a number of samples from 0 to 16");
      options.multisamples = samples;
    } else if (option == "--assets") {
      if (!value(text) || text.empty()) return fail("--assets wants a folder");
      options.assets = text;
    } else {
      return fail("unknown option " + option);
    }
  }
  // Checks between options wait until all arguments are read, so "--sphere --game X" and "--game X
  // --sphere" are equally good.
  if ((options.sphere || options.fixedRotation) && !options.game)
    return fail("--sphere and --fixed go with --game");
  if (options.devNow && !options.developerAids) return fail("--dev-now goes with --dev");
  if (options.script && (options.screenshot || options.frames))
    return fail("--script does not go with --screenshot or --frames: a script says when");
  return options;
}
