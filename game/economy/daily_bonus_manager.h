#pragma once
// The once-a-day bonus. Until it is built no reward asset is loaded and no bonus is granted;
// the remote settings' reward ranges still reach the reward assets there are (Init listens).

#include <map>

#include "engine/core/event.h"
#include "game/economy/bonus_reward.h"

struct RemoteConfigSettings;

class DailyBonusManager {
 public:
  // The reward assets by their bonus level.
  static inline std::map<int, BonusReward> rewardAssets;

  // Start-up initialiser: from now on remote settings coming into force rewrite the ranges.
  static void Init();
  // Gives every reward asset the ranges of its level's entry in `settings`.
  static void UpdateRewardAssets(const RemoteConfigSettings& settings);
  // Puts the class's run state back to its start; the game's runtime owner calls it.
  static void ForgetRun();

 private:
  static inline engine::Subscription settingsApplied_;
};
