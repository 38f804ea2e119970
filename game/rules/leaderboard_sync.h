#pragma once
// What the points and timed games share about their best result: where it is stored, and the
// wait for sign-in that then fetches the player's score on the variant's leaderboard. The wait
// runs on the game block, so it ends with the block; one per game.

#include <cstdint>
#include <functional>
#include <string>

class Game;

namespace LeaderboardSync {

// Starts the wait unless one runs already (`game.waitingForAuthentication`). `onPlayerScore`
// gets the player's score on the leaderboard of the game's variant at sign-in, when it holds
// one.
void LoadWhenSignedIn(Game& game, std::function<void(std::int64_t)> onPlayerScore);

// The variant's best score or time, kept in the preference store under its leaderboard id as
// decimal text; 0 when absent or unreadable.
std::int64_t LoadStoredBest(const Game& game);
// Writes it there and flushes the store.
void StoreBest(const Game& game, std::int64_t value);

}  // namespace LeaderboardSync
