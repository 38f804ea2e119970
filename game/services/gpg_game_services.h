#pragma once
// The game services as the rest of the game asks for them (GameServices), answered by the
// sign-in, leaderboard, achievement and cloud-save classes of this folder. The scene installs
// one.

#include "game/common/game_services.h"

class GpgGameServices : public GameServices {
 public:
  bool IsLocalUserAuthenticated() const override;
  void PostScore(const std::string& leaderboardID, std::int64_t score,
                 const std::function<void(bool signedIn)>& callback) override;
  void GetPlayerScore(const std::string& leaderboardID,
                      const std::function<void(std::optional<std::int64_t>)>& callback) override;

  bool useAchievements() const override;
  std::string BestCollectionBonusLeaderboardID() const override;
  void DoScoreAchievements(std::int64_t score) override;
  void DoGoldAchievements(int amount) override;
  void DoFragmentsAchievements(int amount) override;
  void DoArtifactAchievements() override;
  void DoCompendiumStartAchievements(int totalCollected) override;

  void SaveToCloud() override;
};
