#pragma once
// How the game writes a time for the player: "mm:ss:mmm", the minutes and the milliseconds
// fields each shown or not as the game type says. Whole hours are not shown. The text goes into
// a builder the caller owns and keeps, so that a clock written every frame allocates nothing.

#include <cstdint>
#include <string>
#include <string_view>

class TimedGame;

namespace TimeDisplay {

// Clears `builder`, then writes `prePend` and the span of `milliseconds` in the game's format
// (both fields shown when `game` is null).
void SetScoreBuilderContents(std::string& builder, std::int64_t milliseconds, const TimedGame* game,
                             std::string_view prePend = {});
void SetScoreBuilderContents(std::string& builder, std::int64_t milliseconds, bool showMinutes,
                             bool showMilliseconds, std::string_view prePend = {});

// The stand-in for a time not yet set: "--:" with minutes, then "--", then ":---" with
// milliseconds.
void SetPlaceholder(std::string& builder, bool showMinutes, bool showMilliseconds);

// A score as plain decimal digits.
void SetNumber(std::string& builder, std::int64_t value);

}  // namespace TimeDisplay
