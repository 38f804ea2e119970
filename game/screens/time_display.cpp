/*
 * Writes clock times, their dashed placeholders and plain numbers into a string the caller owns,
 * replacing its contents so that one builder can be reused. The overload taking a game only
 * chooses which parts to show and passes them on as flags.
 */
#include "game/screens/time_display.h"

#include <charconv>

#include "game/rules/timed_game.h"

namespace TimeDisplay {
namespace {

// Needs a value from 0 to 99, which the remainders passed in guarantee; 7 gives 07.
void AppendTwoDigits(std::string& builder, std::int64_t value) {
  builder.push_back(static_cast<char>('0' + value / 10));
  builder.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace

void SetScoreBuilderContents(std::string& builder, std::int64_t milliseconds, const TimedGame* game,
                             std::string_view prePend) {
  // Without a game, both minutes and milliseconds show.
  SetScoreBuilderContents(builder, milliseconds, game ? game->showMinutes() : true,
                          game ? game->showMilliseconds() : true, prePend);
}

void SetScoreBuilderContents(std::string& builder, std::int64_t milliseconds, bool showMinutes,
                             bool showMilliseconds, std::string_view prePend) {
  builder.clear();
  builder.append(prePend);
  // A span's components are all negative for a negative span; the clock never shows one.
  const std::int64_t span = milliseconds < 0 ? 0 : milliseconds;
  // With both parts shown, 83456 ms gives 01:23:456.
  if (showMinutes) {
    AppendTwoDigits(builder, span / 60000 % 60);
    builder.push_back(':');
  }
  AppendTwoDigits(builder, span / 1000 % 60);
  if (showMilliseconds) {
    const std::int64_t ms = span % 1000;
    builder.push_back(':');
    builder.push_back(static_cast<char>('0' + ms / 100));
    AppendTwoDigits(builder, ms % 100);
  }
}

// Matches the layout of a time with the same flags: --:--:--- stands in for 01:23:456.
void SetPlaceholder(std::string& builder, bool showMinutes, bool showMilliseconds) {
  builder.clear();
  if (showMinutes) builder.append("--:");
  builder.append("--");
  if (showMilliseconds) builder.append(":---");
}

void SetNumber(std::string& builder, std::int64_t value) {
  // A 64-bit value needs at most 20 characters with its sign. std::to_chars writes no terminator,
  // so end marks the length.
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof(digits), value);
  builder.assign(digits, error == std::errc() ? end : digits);
}

}  // namespace TimeDisplay
