#include "game/economy/daily_bonus_manager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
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

// Today's date on the player's wall clock (midnight, no zone attached).
engine::DateTime Today() {
  return engine::DateTime(engine::Clock::Current()->Now().Date().Ticks());
}

// The calendar date a stored moment fell on, as the player's wall clock reads it. A date written
// as wall-clock ticks (no kind) is that date wherever the player is now; an instant (UTC, or the
// local midnight an earlier build stored) is read in today's zone.
engine::DateTime WallDate(engine::DateTime stored) {
  if (stored.Kind() != engine::DateTimeKind::Unspecified) stored = stored.ToLocalTime();
  return engine::DateTime(stored.Date().Ticks());
}

}  // namespace

struct DailyBonusManager::RunState {
  std::map<int, BonusReward> rewardAssets;
  std::int64_t lastTimePlayed = 0;
  bool cloudDataReceived = false;
  engine::Subscription settingsApplied;
  engine::Subscription cloudRetrieved;
  // Goes with its world's tasks.
  engine::TaskHandle startUp;
  std::function<void()> saveProgress;
};

DailyBonusManager::RunState& DailyBonusManager::Run() {
  return engine::Runtime::Current().Get<RunState>();
}

std::map<int, BonusReward>& DailyBonusManager::rewardAssets() {
  return Run().rewardAssets;
}

std::int64_t& DailyBonusManager::lastTimePlayed() {
  return Run().lastTimePlayed;
}

bool& DailyBonusManager::cloudDataReceived() {
  return Run().cloudDataReceived;
}

int DailyBonusManager::bonusLevel() {
  return engine::PreferenceStore::GetInt(kLevelKey, 0);
}

void DailyBonusManager::SetBonusLevel(int level) {
  engine::PreferenceStore::SetInt(kLevelKey, level);
  engine::PreferenceStore::Flush();
}

engine::DateTime DailyBonusManager::dateLastPlayed() {
  return engine::DateTime::FromBinary(lastTimePlayed());
}

void DailyBonusManager::Init(std::function<void()> saveProgress) {
  Run().saveProgress = std::move(saveProgress);
  Run().cloudRetrieved =
      GameServices::CloudDataRetrieved.Add(&GPG_AutoCloudSaveSystem_CloudDataRetrieved);
  LoadRewardAssets();
  Run().settingsApplied = RemoteConfigManager::SettingsApplied.Add(&UpdateRewardAssets);
  lastTimePlayed() = StoredDate(kLastTimePlayedKey);
  if (!TaskHost::Instance()) {
    engine::Log::Warning("DailyBonusManager: no task host in the scene; no bonus this run");
    return;
  }
  Run().startUp = TaskHost::StartCR(WaitForCloudThenReward(engine::Time::time() + kCloudWait));
}

void DailyBonusManager::LoadRewardAssets() {
  for (auto& asset : engine::Resources::LoadAll<BonusReward>(kRewardAssetFolder)) {
    const int level = asset.value.bonusLevel;
    if (!rewardAssets().emplace(level, std::move(asset.value)).second)
      engine::Log::Warning("DailyBonusManager: " + asset.name + " rewards level " +
                           std::to_string(level) + " again; it is left out");
  }
}

engine::Task DailyBonusManager::WaitForCloudThenReward(float deadline) {
  while (!cloudDataReceived() && engine::Time::time() < deadline) co_await engine::NextFrame();
  // A record arriving later is the compendium's alone.
  if (!cloudDataReceived()) Run().cloudRetrieved.Reset();
  DoBonusReward();
  if (Run().saveProgress) Run().saveProgress();
  // A start whose clock is behind the last one (set back by hand) does not move it back: the
  // next start on the right date would count the whole gap as days away.
  const engine::DateTime now = engine::Clock::Current()->UtcNow();
  if (now.ToUniversalTime() < dateLastPlayed().ToUniversalTime()) co_return;
  lastTimePlayed() = now.ToBinary();
  engine::PreferenceStore::SetString(kLastTimePlayedKey, now.ToBinaryText());
  engine::PreferenceStore::Flush();
}

void DailyBonusManager::GPG_AutoCloudSaveSystem_CloudDataRetrieved(const CloudSaveData& cloudData) {
  cloudDataReceived() = true;
  Run().cloudRetrieved.Reset();
  if (engine::DateTime::FromBinary(cloudData.timeSaved) > dateLastPlayed())
    lastTimePlayed() = cloudData.timeSaved;
  if (cloudData.bonusLevel > bonusLevel()) SetBonusLevel(cloudData.bonusLevel);
}

bool DailyBonusManager::IsReady() {
  const std::int64_t stored = StoredDate(DStr);
  if (stored == 0) {
    SaveDate();
    return false;
  }
  // Calendar days, not hours: a trip across zones neither skips a day nor pays one twice. A day
  // recorded after today (the clock was set back) pays nothing until it has passed.
  if (engine::DateTime::WholeDaysBetween(WallDate(engine::DateTime::FromBinary(stored)), Today()) <
      1)
    return false;
  SaveDate();
  return true;
}

void DailyBonusManager::SaveDate() {
  // As the wall clock's date, so that a later start in another zone still reads the same day.
  // Its ticks are that day's local midnight, which is how earlier builds compare it too.
  engine::PreferenceStore::SetString(DStr, Today().ToBinaryText());
  engine::PreferenceStore::Flush();
}

void DailyBonusManager::DoBonusReward() {
  if (!IsReady()) return;
  // The days of absence: the whole calendar days that lie between the last start's date and
  // today's, both on the wall clock of today's zone, whatever the hour of either start.
  const std::int64_t days =
      std::max(0, engine::DateTime::WholeDaysBetween(WallDate(dateLastPlayed()), Today()) - 1);
  std::int64_t level = bonusLevel();
  if (days >= 2) level = std::max<std::int64_t>(0, level - 3 * days);
  level += 1;
  SetBonusLevel(static_cast<int>(level));
  bool maxedOut = false;
  if (!rewardAssets().contains(static_cast<int>(level))) {
    level = RemoteConfigManager::settings().MaxBonusLevel;
    SetBonusLevel(static_cast<int>(level));
    maxedOut = true;
  }
  const auto found = rewardAssets().find(static_cast<int>(level));
  if (found == rewardAssets().end()) {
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
  for (auto& [level, reward] : rewardAssets()) {
    if (level < 1 || level > static_cast<int>(entries.size())) continue;
    reward.coinsRange = entries[level - 1].coinsRange;
    reward.fragmentsRange = entries[level - 1].fragmentsRange;
  }
}

bool DailyBonusManager::startUpPending() {
  return Run().startUp.IsRunning();
}
