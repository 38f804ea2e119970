/*
 * Forwards the game's service requests to the static sign-in, score, achievement and cloud-save
 * classes, holding no state of its own. Callers depend on the GameServices interface, so those
 * classes can change behind it.
 */
#include "game/services/gpg_game_services.h"

#include "game/services/app_achievement_manager.h"
#include "game/services/gpg_auto_cloud_save_system.h"
#include "game/services/gpg_manager.h"
#include "game/services/gpg_score_manager.h"

bool GpgGameServices::IsLocalUserAuthenticated() const {
  return Velmor::GPG::GPGManager::IsLocalUserAuthenticated();
}

// The callback currently runs with false before this returns; an empty one is skipped by the score
// manager.
void GpgGameServices::PostScore(const std::string& leaderboardID, std::int64_t score,
                                const std::function<void(bool signedIn)>& callback) {
  Velmor::GPG::GPGScoreManager::PostScore(leaderboardID, score, callback);
}

void GpgGameServices::GetPlayerScore(
    const std::string& leaderboardID,
    const std::function<void(std::optional<std::int64_t>)>& callback) {
  // The wrapper passed on is never empty, so the caller's own callback has to be tested inside it.
  // It is captured by copy, which keeps it valid even if an answer comes after this call returns.
  Velmor::GPG::GPGScoreManager::GetGPGHighScore(
      leaderboardID, [callback](const Velmor::GPG::LeaderboardScoreData& data) {
        if (callback) callback(data.playerScore);
      });
}

bool GpgGameServices::useAchievements() const {
  return AppAchievementManager::useAchievements();
}

std::string GpgGameServices::BestCollectionBonusLeaderboardID() const {
  return AppAchievementManager::GetBestCollectionBonusLeaderboardID();
}

void GpgGameServices::DoScoreAchievements(std::int64_t score) {
  AppAchievementManager::DoScoreAchievements(score);
}

void GpgGameServices::DoGoldAchievements(int amount) {
  AppAchievementManager::DoGoldAchievements(amount);
}

void GpgGameServices::DoFragmentsAchievements(int amount) {
  AppAchievementManager::DoFragmentsAchievements(amount);
}

void GpgGameServices::DoArtifactAchievements() {
  AppAchievementManager::DoArtifactAchievements();
}

void GpgGameServices::DoCompendiumStartAchievements(int totalCollected) {
  AppAchievementManager::DoCompendiumStartAchievements(totalCollected);
}

void GpgGameServices::SaveToCloud() {
  // No callback is passed, so the caller does not learn whether the save succeeded.
  GPG_AutoCloudSaveSystem::SaveToCloud();
}
