#include "game/economy/daily_bonus_manager.h"

#include <vector>

#include "game/persistence/remote_config_manager.h"

void DailyBonusManager::Init() {
  settingsApplied_ = RemoteConfigManager::SettingsApplied.Add(&UpdateRewardAssets);
}

void DailyBonusManager::UpdateRewardAssets(const RemoteConfigSettings& settings) {
  const std::vector<RemoteConfigSettings::DailyBonusReward>& entries = settings.DailyBonusRewards;
  for (auto& [level, reward] : rewardAssets) {
    if (level < 1 || level > static_cast<int>(entries.size())) continue;
    reward.coinsRange = entries[level - 1].coinsRange;
    reward.fragmentsRange = entries[level - 1].fragmentsRange;
  }
}

void DailyBonusManager::ForgetRun() {
  settingsApplied_.Reset();
  rewardAssets.clear();
}
