#pragma once
// The once-a-day bonus of coins and fragments at start-up. Its level climbs by one on every
// bonus day and falls by three for every day of absence once the player stayed away two days or
// more. Start-up gives the cloud record 2 s of game time to bring the player's saved level,
// then grants the bonus, saves the progress and notes the start.
//
// The days are the player's local calendar days, counted as dates, never as hours: "100650"
// holds the last bonus day as its wall-clock date (an earlier build's local midnight instant
// reads too), "ltp" the UTC moment of the last start (never moved back by a clock set back),
// "bnsl" the level. The days away are the dates between the last start's and today's.

#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/event.h"
#include "engine/tasks/task.h"
#include "engine/time/date_time.h"
#include "game/economy/bonus_reward.h"

struct CloudSaveData;
struct RemoteConfigSettings;

class DailyBonusManager {
 public:
  static constexpr const char* kRewardAssetFolder = "Reward Assets";
  static constexpr const char* DStr = "100650";
  static constexpr const char* kLevelKey = "bnsl";
  static constexpr const char* kLastTimePlayedKey = "ltp";
  // How long start-up waits for the cloud record, in seconds of game time.
  static constexpr float kCloudWait = 2.0f;

  // The reward assets by their bonus level.
  static std::map<int, BonusReward>& rewardAssets();
  // Packed date of the last start (UTC); 0 before the first.
  static std::int64_t& lastTimePlayed();
  static bool& cloudDataReceived();
  // Raised after a bonus was paid, with the reward (its drawn amounts set).
  static inline engine::Event<DailyBonusManager, const BonusReward&> OnRewardAvailable;

  static int bonusLevel();
  static void SetBonusLevel(int level);
  static engine::DateTime dateLastPlayed();

  // Start-up initialiser: loads the reward assets, listens for the cloud record and the remote
  // settings, and starts the wait that ends in the grant. `saveProgress` stores the progress
  // (the collection, and through it the cloud copy that carries the new level) after the grant.
  static void Init(std::function<void()> saveProgress = {});
  // Whether today is a new bonus day; true also records today as the last one.
  static bool IsReady();
  static void DoBonusReward();
  // Stores the start of today (local) as the last bonus day.
  static void SaveDate();
  // The one merge of a cloud record, while start-up still waits for it.
  static void GPG_AutoCloudSaveSystem_CloudDataRetrieved(const CloudSaveData& cloudData);
  // Gives every reward asset the ranges of its level's entry in `settings`.
  static void UpdateRewardAssets(const RemoteConfigSettings& settings);
  // Whether start-up still waits or has not granted yet.
  static bool startUpPending();

 private:
  static engine::Task WaitForCloudThenReward(float deadline);
  static void LoadRewardAssets();

  // What the class keeps for one run; it goes with the runtime.
  struct RunState;
  static RunState& Run();
};
