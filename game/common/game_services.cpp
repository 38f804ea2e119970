/*
 * Both answers reach the callback before the call returns, as if nobody were signed in; an empty
 * callback is skipped and the other arguments are ignored.
 */
#include "game/common/game_services.h"

void GameServices::PostScore(const std::string& leaderboardID, std::int64_t score,
                             const std::function<void(bool signedIn)>& callback) {
  (void)leaderboardID;
  (void)score;
  if (callback) callback(false);
}

void GameServices::GetPlayerScore(
    const std::string& leaderboardID,
    const std::function<void(std::optional<std::int64_t>)>& callback) {
  (void)leaderboardID;
  if (callback) callback(std::nullopt);
}
