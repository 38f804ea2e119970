#pragma once
// Leaderboards. Until the game-services client is connected every post reports "not signed in"
// and every score load answers with empty data, which is what a signed-out player sees.

#include <cstdint>
#include <functional>
#include <string>

#include "game/services/leaderboard_score_data.h"

namespace Velmor::GPG {

class GPGScoreManager {
 public:
  static void PostScore(const std::string& leaderboardID, std::int64_t score,
                        const std::function<void(bool signedIn)>& callback) {
    (void)leaderboardID;
    (void)score;
    if (callback) callback(false);
  }

  static void GetGPGHighScore(const std::string& leaderboardID,
                              const std::function<void(const LeaderboardScoreData&)>& callback) {
    if (callback) callback(LeaderboardScoreData{leaderboardID, std::nullopt});
  }
};

}  // namespace Velmor::GPG
