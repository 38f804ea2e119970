#pragma once
// The game's achievement rules. Until achievements are connected they are in use but unlock
// nothing.

#include <cstdint>
#include <string>

#include "gpgs_ids.h"

class AppAchievementManager {
 public:
  static bool useAchievements() { return true; }
  static std::string GetBestCollectionBonusLeaderboardID() {
    return GPGSIds::leaderboard_best_artifact_bonuses;
  }
  static void DoScoreAchievements(std::int64_t score) { (void)score; }
  static void DoGoldAchievements(int amount) { (void)amount; }
  static void DoFragmentsAchievements(int amount) { (void)amount; }
  static void DoArtifactAchievements() {}
  static void DoCompendiumStartAchievements(int totalCollected) { (void)totalCollected; }
};
