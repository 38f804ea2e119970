/*
 * Sends calls to the installed services or, with none, to one function-local GameServices built on
 * first use, whose base methods run the callback before they return, so callers must expect an
 * answer within the call.
 */
#include "game/common/game_services.h"

GameServices& GameServices::Current() {
  static GameServices signedOut;
  return installed_ ? *installed_ : signedOut;
}

void GameServices::Install(GameServices* services) {
  installed_ = services;
}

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
