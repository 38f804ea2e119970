#include "game/persistence/remote_setting_ranges.h"

#include <cstddef>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/persistence/remote_config_manager.h"

namespace {

template <class T>
struct Range {
  const char* name;
  T RemoteConfigSettings::*field;
  T lowest;
  T highest;
};

constexpr int kMostCoins = 10000;
constexpr int kMostFragments = 1000;

using S = RemoteConfigSettings;

constexpr Range<int> kWholeRanges[] = {
    {"PointsGameMinCoins", &S::PointsGameMinCoins, 0, kMostCoins},
    {"PointsGameMaxCoins", &S::PointsGameMaxCoins, 0, kMostCoins},
    {"PointsGameMinFragments", &S::PointsGameMinFragments, 0, kMostFragments},
    {"PointsGameMaxFragments", &S::PointsGameMaxFragments, 0, kMostFragments},
    {"TimedGameMinCoins", &S::TimedGameMinCoins, 0, kMostCoins},
    {"TimedGameMaxCoins", &S::TimedGameMaxCoins, 0, kMostCoins},
    {"TimedGameMinFragments", &S::TimedGameMinFragments, 0, kMostFragments},
    {"TimedGameMaxFragments", &S::TimedGameMaxFragments, 0, kMostFragments},
    {"SpeedGameMinCoins", &S::SpeedGameMinCoins, 0, kMostCoins},
    {"SpeedGameMaxCoins", &S::SpeedGameMaxCoins, 0, kMostCoins},
    {"SpeedGameMinFragments", &S::SpeedGameMinFragments, 0, kMostFragments},
    {"SpeedGameMaxFragments", &S::SpeedGameMaxFragments, 0, kMostFragments},
    // Percentages.
    {"DefaultDiscoveryTypeModifier", &S::DefaultDiscoveryTypeModifier, 0, 100},
    {"SpeedGameDefaultDiscoveryTypeModifier", &S::SpeedGameDefaultDiscoveryTypeModifier, 0, 100},
    // A countdown of a few steps; carried only.
    {"CoinsRewardCountdown", &S::CoinsRewardCountdown, 0, 60},
    // Level 0 pays nothing, and the reward assets are authored: a cap far beyond them pays
    // nothing either.
    {"MaxBonusLevel", &S::MaxBonusLevel, 1, 100},
};

constexpr Range<float> kFractionalRanges[] = {
    {"TimeGameTimeLimitReductionAmount", &S::TimeGameTimeLimitReductionAmount, 0, 50},
    // Minutes: from every won game to once a day.
    {"NextExtraTreasureVideoDelay", &S::NextExtraTreasureVideoDelay, 0, 1440},
    // Seconds: from after every game to once a day.
    {"InterstialDelaySeconds", &S::InterstialDelaySeconds, 0, 86400},
    {"TreasureChestHighFrequency", &S::TreasureChestHighFrequency, 0, 1},
    {"TreasureChestMedFrequency", &S::TreasureChestMedFrequency, 0, 1},
    {"TreasureChestLowFrequency", &S::TreasureChestLowFrequency, 0, 1},
    // Seconds between two leaderboard requests: faster would only load the service.
    {"WeeklyScoreUpdateFrequency", &S::WeeklyScoreUpdateFrequency, 5, 3600},
    // A moment, never before the start of the count; carried only.
    {"LastTimePlayed", &S::LastTimePlayed, 0, std::numeric_limits<float>::max()},
    // Seconds the daily bonus window stays: long enough to be read, short enough to go.
    {"BonusRewardHideTime", &S::BonusRewardHideTime, 1, 120},
};

template <class T>
std::string Written(T value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

template <class T>
bool Within(T value, T lowest, T highest) {
  // Written so that a value that is no number is outside too.
  return value >= lowest && value <= highest;
}

template <class T>
std::string Refusal(const std::string& name, T value, T lowest, T highest) {
  return name + " (" + Written(value) + " is outside " + Written(lowest) + " to " +
         Written(highest) + ")";
}

template <class T, std::size_t N>
void RefuseEach(const Range<T> (&ranges)[N], RemoteConfigSettings& settings,
                const RemoteConfigSettings& defaults, std::vector<std::string>& refused) {
  for (const Range<T>& range : ranges) {
    T& value = settings.*range.field;
    if (Within(value, range.lowest, range.highest)) continue;
    refused.push_back(Refusal(range.name, value, range.lowest, range.highest));
    value = defaults.*range.field;
  }
}

// The first amount of the daily bonus table outside its range, or empty.
std::string DailyBonusRefusal(const std::vector<RemoteConfigSettings::DailyBonusReward>& table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string entry = "DailyBonusRewards[" + std::to_string(i) + "].";
    const struct {
      const char* name;
      const IntRange& range;
      int most;
    } ranges[] = {{"coinsRange", table[i].coinsRange, kMostCoins},
                  {"fragmentsRange", table[i].fragmentsRange, kMostFragments}};
    for (const auto& [name, range, most] : ranges) {
      if (!Within(range.x, 0, most)) return Refusal(entry + name + ".x", range.x, 0, most);
      if (!Within(range.y, 0, most)) return Refusal(entry + name + ".y", range.y, 0, most);
    }
  }
  return {};
}

}  // namespace

std::vector<std::string> RemoteSettingRanges::Refuse(RemoteConfigSettings& settings) {
  const RemoteConfigSettings defaults;
  std::vector<std::string> refused;
  RefuseEach(kWholeRanges, settings, defaults, refused);
  RefuseEach(kFractionalRanges, settings, defaults, refused);
  if (std::string refusal = DailyBonusRefusal(settings.DailyBonusRewards); !refusal.empty()) {
    refused.push_back(std::move(refusal));
    settings.DailyBonusRewards = defaults.DailyBonusRewards;
  }
  return refused;
}
