#pragma once
// The game's reward and pacing numbers, tunable without a new build. RemoteConfigSettings holds
// them with built-in defaults; RemoteConfigManager fetches the remote configuration once at
// start-up and, when the answer comes from the service itself, replaces the settings with the
// values under "RemoteSettings". A field that does not read (a wrong type, null) or lies outside
// its range (RemoteSettingRanges) keeps its default alone, with a warning naming it. Readers go
// through RemoteConfigManager::settings() each time they need a value, so an answer that arrives
// late still reaches every later read.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/persistence/int_range.h"

namespace sdk {
class AppConfig;
struct ConfigResponse;
}  // namespace sdk

// Travels as the JSON of this record: keys in field order, each range as {"x":..,"y":..}.
struct RemoteConfigSettings {
  static constexpr const char* kAssetName = "Remote Config Settings";

  // The daily bonus ranges of one level.
  struct DailyBonusReward {
    IntRange coinsRange;
    IntRange fragmentsRange;

    DailyBonusReward() = default;
    DailyBonusReward(int coinsMin, int coinsBound, int fragmentsMin, int fragmentsBound)
        : coinsRange{coinsMin, coinsBound}, fragmentsRange{fragmentsMin, fragmentsBound} {}

    template <class V>
    void Visit(V& v) {
      v("coinsRange", coinsRange);
      v("fragmentsRange", fragmentsRange);
    }
  };

  int PointsGameMinCoins = 75;
  int PointsGameMaxCoins = 150;
  int PointsGameMinFragments = 8;
  int PointsGameMaxFragments = 18;
  int TimedGameMinCoins = 75;
  int TimedGameMaxCoins = 150;
  int TimedGameMinFragments = 8;
  int TimedGameMaxFragments = 18;
  // Percentage by which a variable time limit moves after a game.
  float TimeGameTimeLimitReductionAmount = 5;
  int SpeedGameMinCoins = 75;
  int SpeedGameMaxCoins = 150;
  int SpeedGameMinFragments = 8;
  int SpeedGameMaxFragments = 18;
  int DefaultDiscoveryTypeModifier = 85;
  int SpeedGameDefaultDiscoveryTypeModifier = 95;
  // Minutes.
  float NextExtraTreasureVideoDelay = 1;
  // Carried in the format; nothing reads it.
  int CoinsRewardCountdown = 3;
  // Seconds.
  float InterstialDelaySeconds = 60;
  float TreasureChestHighFrequency = 1;
  float TreasureChestMedFrequency = 0.6f;
  float TreasureChestLowFrequency = 0.25f;
  float WeeklyScoreUpdateFrequency = 30;
  // Carried in the format; nothing reads it.
  float LastTimePlayed = 0;
  int MaxBonusLevel = 14;
  // Seconds.
  float BonusRewardHideTime = 10;
  // Entry i serves bonus level i + 1.
  std::vector<DailyBonusReward> DailyBonusRewards = DefaultDailyBonusRewards();

  static std::vector<DailyBonusReward> DefaultDailyBonusRewards();

  // The JSON of the resources asset "Remote Config Settings", or of the built-in defaults when
  // there is no such asset (or it does not read).
  static std::string GetDefaultSettingsJson();

  template <class V>
  void Visit(V& v) {
    v("PointsGameMinCoins", PointsGameMinCoins);
    v("PointsGameMaxCoins", PointsGameMaxCoins);
    v("PointsGameMinFragments", PointsGameMinFragments);
    v("PointsGameMaxFragments", PointsGameMaxFragments);
    v("TimedGameMinCoins", TimedGameMinCoins);
    v("TimedGameMaxCoins", TimedGameMaxCoins);
    v("TimedGameMinFragments", TimedGameMinFragments);
    v("TimedGameMaxFragments", TimedGameMaxFragments);
    v("TimeGameTimeLimitReductionAmount", TimeGameTimeLimitReductionAmount);
    v("SpeedGameMinCoins", SpeedGameMinCoins);
    v("SpeedGameMaxCoins", SpeedGameMaxCoins);
    v("SpeedGameMinFragments", SpeedGameMinFragments);
    v("SpeedGameMaxFragments", SpeedGameMaxFragments);
    v("DefaultDiscoveryTypeModifier", DefaultDiscoveryTypeModifier);
    v("SpeedGameDefaultDiscoveryTypeModifier", SpeedGameDefaultDiscoveryTypeModifier);
    v("NextExtraTreasureVideoDelay", NextExtraTreasureVideoDelay);
    v("CoinsRewardCountdown", CoinsRewardCountdown);
    v("InterstialDelaySeconds", InterstialDelaySeconds);
    v("TreasureChestHighFrequency", TreasureChestHighFrequency);
    v("TreasureChestMedFrequency", TreasureChestMedFrequency);
    v("TreasureChestLowFrequency", TreasureChestLowFrequency);
    v("WeeklyScoreUpdateFrequency", WeeklyScoreUpdateFrequency);
    v("LastTimePlayed", LastTimePlayed);
    v("MaxBonusLevel", MaxBonusLevel);
    v("BonusRewardHideTime", BonusRewardHideTime);
    v("DailyBonusRewards", DailyBonusRewards);
  }
};

class RemoteConfigManager {
 public:
  static constexpr const char* kSettingsKey = "RemoteSettings";

  // Sent with the fetch; the game tells the service nothing about the player or the app.
  struct userAttributes {
    template <class V>
    void Visit(V&) {}
  };
  struct appAttributes {
    template <class V>
    void Visit(V&) {}
  };

  // A fetch has completed, whatever its origin.
  static bool fetchComplete();

  // The settings in force. Before the first completion every read warns, and gets the defaults.
  static const RemoteConfigSettings& settings();

  // Start-up initialiser, before the scene loads: starts the one fetch of the run from the
  // deployment's remote-configuration source.
  static void Init();

  // Only the first completion counts: a remote answer replaces the settings, a cached or
  // default one leaves the built-in defaults in force for the rest of the run.
  static void ConfigManager_FetchCompleted(const sdk::ConfigResponse& response);

  // Raised when a remote answer's settings come into force; whatever keeps copies of them
  // (the daily bonus's reward assets) listens.
  static inline engine::Event<RemoteConfigManager, const RemoteConfigSettings&> SettingsApplied;

  // Why an answer's settings cannot be read at all (they are not an object), or empty when
  // they can; such an answer is a failed fetch and is not kept for offline runs. Any thread.
  static std::string WhyUnreadable(const sdk::AppConfig& answer);

 private:
  // What the class keeps for one run; it goes with the runtime.
  struct RunState {
    bool fetchComplete = false;
    RemoteConfigSettings settings;
    engine::Subscription fetchCompleted;
  };
  static RunState& Run();
};
