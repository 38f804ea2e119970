#pragma once
// The cloud copy of the player's progress: balances, the collection, the time limits of the
// variable-time games, when it was saved and the daily-bonus level. Its stored form is compact
// JSON with every "{" written as "<" and every "}" as ">", in UTF-8; the keys and their order
// are the format, and the record carries no version, so a key is never renamed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/collected_item.h"

struct CloudSaveData {
  struct TimeLimitSaveInfo {
    std::string leaderboardID;
    std::string gameTypeName;
    std::int64_t currentValue = 0;

    template <class V>
    void Visit(V& v) {
      v("leaderboardID", leaderboardID);
      v("gameTypeName", gameTypeName);
      v("currentValue", currentValue);
    }
  };

  std::int32_t coinsCount = 0;
  std::int32_t fragmentsCount = 0;
  std::vector<CollectedItem> collectionList;
  std::vector<TimeLimitSaveInfo> timeLimits;
  std::int64_t timeSaved = 0;  // packed date, UTC kind
  std::int32_t bonusLevel = 0;

  template <class V>
  void Visit(V& v) {
    v("coinsCount", coinsCount);
    v("fragmentsCount", fragmentsCount);
    v("collectionList", collectionList);
    v("timeLimits", timeLimits);
    v("timeSaved", timeSaved);
    v("bonusLevel", bonusLevel);
  }

  static CloudSaveData Empty() { return {}; }

  std::string ToBytes() const;
  // No record for empty content or content that does not read (logged).
  static std::optional<CloudSaveData> FromBytes(const std::string& bytes);
};
