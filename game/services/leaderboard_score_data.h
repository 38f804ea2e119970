#pragma once
// What the game services answer about one player on one leaderboard.

#include <cstdint>
#include <optional>
#include <string>

namespace Velmor::GPG {

struct LeaderboardScoreData {
  std::string leaderboardId;
  // The signed-in player's own entry; absent when the player has no score there or is signed
  // out.
  std::optional<std::int64_t> playerScore;
};

}  // namespace Velmor::GPG
