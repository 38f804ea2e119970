#pragma once
// The once-a-day bonus. Until it is built no reward asset is loaded and no bonus is granted.

#include <map>

#include "game/economy/bonus_reward.h"

class DailyBonusManager {
 public:
  // The reward assets by their bonus level.
  static inline std::map<int, BonusReward> rewardAssets;
};
