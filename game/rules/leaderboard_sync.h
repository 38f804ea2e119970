#pragma once
// The wait shared by the points and timed games: once the player is signed in, fetch their
// score on the variant's leaderboard. Runs on the game block, so it ends with the block; one
// per game.

#include <cstdint>
#include <functional>
#include <string>

class Game;

namespace LeaderboardSync {

// Starts the wait unless one runs already (`game.waitingForAuthentication`). `onPlayerScore`
// gets the player's score when the leaderboard holds one.
void LoadWhenSignedIn(Game& game, std::function<std::string()> leaderboardID,
                      std::function<void(std::int64_t)> onPlayerScore);

// A stored score or time: decimal text, 0 when it does not parse.
std::int64_t ParseStored(const std::string& text);

}  // namespace LeaderboardSync
