/*
 * Pays the daily bonus once per local day, at a level that climbs with regular play and falls
 * after a longer absence. Init loads the rewards, subscribes to cloud and settings events and
 * starts a task that waits for a cloud record or a deadline, then grants the bonus, saves and
 * stamps the start. Two stored dates work apart: the one under DStr decides whether today still
 * pays, the last start decides how far the level drops.
 */
#include "game/economy/daily_bonus_manager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/resources/resources.h"
#include "engine/time/clock.h"
#include "engine/time/game_time.h"
#include "game/common/game_services.h"
#include "game/common/task_host.h"
#include "game/persistence/cloud_save_data.h"
#include "game/persistence/remote_config_manager.h"

namespace {

// The packed date stored under `key`; 0 when absent or unreadable.
std::int64_t StoredDate(const char* key) {
  const std::optional<engine::DateTime> date =
      engine::DateTime::FromBinaryText(engine::PreferenceStore::GetString(key, "0"));
  return date ? date->ToBinary() : 0;
}

engine::DateTime StartOfToday() {
  return engine::Clock::Current()->Now().Date();
}

// Whole days from `from` to `to`, truncated toward zero, on their tick counts as they stand.
std::int64_t WholeDays(engine::DateTime from, engine::DateTime to) {
  return (to.Ticks() - from.Ticks()) / engine::DateTime::kTicksPerDay;
}

}  // namespace

int DailyBonusManager::bonusLevel() {
  return engine::PreferenceStore::GetInt(kLevelKey, 0);
}

void DailyBonusManager::SetBonusLevel(int level) {
  engine::PreferenceStore::SetInt(kLevelKey, level);
  engine::PreferenceStore::Flush();
}

engine::DateTime DailyBonusManager::dateLastPlayed() {
  return engine::DateTime::FromBinary(lastTimePlayed);
}

void DailyBonusManager::Init(std::function<void()> saveProgress) {
  saveProgress_ = std::move(saveProgress);
  cloudRetrieved_ =
      GameServices::CloudDataRetrieved.Add(&GPG_AutoCloudSaveSystem_CloudDataRetrieved);
  // The rewards must be loaded before the settings handler can run, since it only rewrites entries
  // already in the map.
  LoadRewardAssets();
  settingsApplied_ = RemoteConfigManager::SettingsApplied.Add(&UpdateRewardAssets);
  lastTimePlayed = StoredDate(kLastTimePlayedKey);
  // Without a host this returns before the task that would also save progress and stamp the start,
  // so the stored last start stays as it was.
  if (!TaskHost::Instance) {
    engine::Log::Warning("DailyBonusManager: no task host in the scene; no bonus this run");
    return;
  }
  startUp_ = TaskHost::StartCR(WaitForCloudThenReward(engine::Time::time() + kCloudWait));
}

void DailyBonusManager::LoadRewardAssets() {
  for (auto& asset : engine::Resources::LoadAll<BonusReward>(kRewardAssetFolder)) {
    // Copied before the reward is moved into the map, because the warning still needs it. On a
    // duplicate level the reward loaded first stays.
    const int level = asset.value.bonusLevel;
    if (!rewardAssets.emplace(level, std::move(asset.value)).second)
      engine::Log::Warning("DailyBonusManager: " + asset.name + " rewards level " +
                           std::to_string(level) + " again; it is left out");
  }
}

engine::Task DailyBonusManager::WaitForCloudThenReward(float deadline) {
  while (!cloudDataReceived && engine::Time::time() < deadline) co_await engine::NextFrame();
  // A record arriving later is the compendium's alone.
  if (!cloudDataReceived) cloudRetrieved_.Reset();
  DoBonusReward();
  if (saveProgress_) saveProgress_();
  // Stamped whether or not a bonus was paid. lastTimePlayed in memory keeps the earlier start.
  engine::PreferenceStore::SetString(kLastTimePlayedKey,
                                     engine::Clock::Current()->UtcNow().ToBinaryText());
  engine::PreferenceStore::Flush();
}

void DailyBonusManager::GPG_AutoCloudSaveSystem_CloudDataRetrieved(const CloudSaveData& cloudData) {
  cloudDataReceived = true;
  // Only the first record counts. Date and level are merged separately, each keeping the larger: a
  // local level of 4 stays against a cloud level of 3 and becomes 6 against 6.
  cloudRetrieved_.Reset();
  if (engine::DateTime::FromBinary(cloudData.timeSaved) > dateLastPlayed())
    lastTimePlayed = cloudData.timeSaved;
  if (cloudData.bonusLevel > bonusLevel()) SetBonusLevel(cloudData.bonusLevel);
}

bool DailyBonusManager::IsReady() {
  std::int64_t stored = StoredDate(DStr);
  // A first run records today and then measures 0 days, so it pays nothing; the first bonus comes
  // on the next local day.
  if (stored == 0) {
    SaveDate();
    stored = StartOfToday().ToBinary();
  }
  // A day recorded after today (the clock was set back) pays nothing until it has passed.
  if (WholeDays(engine::DateTime::FromBinary(stored), StartOfToday()) < 1) return false;
  // Today is marked as used before anything is paid, so a second call on the same day returns
  // false.
  SaveDate();
  return true;
}

void DailyBonusManager::SaveDate() {
  engine::PreferenceStore::SetString(DStr, StartOfToday().ToBinaryText());
  engine::PreferenceStore::Flush();
}

void DailyBonusManager::DoBonusReward() {
  if (!IsReady()) return;
  // The UTC moment of the last start against today's local midnight, as they stand: the rule
  // counts wall-clock ticks, not instants.
  const std::int64_t days = WholeDays(dateLastPlayed(), StartOfToday());
  std::int64_t level = bonusLevel();
  // A start stamped 18:00 two days ago lies 30 hours before today's midnight and counts as 1 day,
  // so nothing is lost; three days ago gives 54 hours and counts as 2. Level 10 then becomes 10 -
  // 6 + 1 = 5, while level 4 is held at 0 and becomes 1.
  if (days >= 2) level = std::max<std::int64_t>(0, level - 3 * days);
  level += 1;
  SetBonusLevel(static_cast<int>(level));
  bool maxedOut = false;
  // Past the last reward the level returns to the configured maximum. With rewards for 1 to 7 and
  // a maximum of 7, level 8 is stored as 7 again and flagged as maxed out, and so on each
  // following day.
  if (!rewardAssets.contains(static_cast<int>(level))) {
    level = RemoteConfigManager::settings().MaxBonusLevel;
    SetBonusLevel(static_cast<int>(level));
    maxedOut = true;
  }
  const auto found = rewardAssets.find(static_cast<int>(level));
  // The configured maximum may itself have no reward; the level and the day are already stored by
  // then.
  if (found == rewardAssets.end()) {
    engine::Log::Error("DailyBonusManager: no reward asset for level " + std::to_string(level) +
                       "; nothing is paid");
    return;
  }
  BonusReward& reward = found->second;
  reward.maxedOut = maxedOut;
  reward.GiveItems();
  OnRewardAvailable.Raise(reward);
}

void DailyBonusManager::UpdateRewardAssets(const RemoteConfigSettings& settings) {
  const std::vector<RemoteConfigSettings::DailyBonusReward>& entries = settings.DailyBonusRewards;
  for (auto& [level, reward] : rewardAssets) {
    // Level 3 reads entries[2]. Levels outside the list keep the ranges from their assets, and
    // level 0 must be skipped or the index would be -1.
    if (level < 1 || level > static_cast<int>(entries.size())) continue;
    reward.coinsRange = entries[level - 1].coinsRange;
    reward.fragmentsRange = entries[level - 1].fragmentsRange;
  }
}

bool DailyBonusManager::startUpPending() {
  return startUp_.IsRunning();
}

void DailyBonusManager::ForgetRun() {
  // The start-up task went with its world's tasks.
  startUp_ = {};
  settingsApplied_.Reset();
  cloudRetrieved_.Reset();
  saveProgress_ = nullptr;
  // Left in place, these would make the next load report each level as a duplicate, and a set
  // cloudDataReceived would end the next wait at once. Stored preferences are untouched.
  rewardAssets.clear();
  lastTimePlayed = 0;
  cloudDataReceived = false;
}
