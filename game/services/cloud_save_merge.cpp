/*
 * Listens for retrieved cloud records and folds each into the local balances, collection and time
 * limits.
 */
#include "game/services/cloud_save_merge.h"

#include <array>
#include <utility>

#include "engine/prefs/preference_store.h"
#include "game/collection/compendium.h"
#include "game/common/game_services.h"
#include "game/economy/bank.h"
#include "game/persistence/cloud_save_data.h"
#include "game/rules/game_type.h"

void CloudSaveMerge::OnCreate() {
  retrieved_ = GameServices::CloudDataRetrieved.Add(&MergeCloudData);
}

void CloudSaveMerge::OnDestroy() {
  retrieved_.Reset();
}

void CloudSaveMerge::MergeCloudData(const CloudSaveData& savedGameData) {
  // Strictly less, so equal balances cause no write; each currency is judged alone, and a record
  // can raise one and leave the other.
  if (Bank::coinsAmount() < savedGameData.coinsCount)
    Bank::SetCoinsAmount(savedGameData.coinsCount);
  if (Bank::fragmentsAmount() < savedGameData.fragmentsCount)
    Bank::SetFragmentsAmount(savedGameData.fragmentsCount);
  Compendium::MergeCloudCollection(savedGameData.collectionList);
  MergeTimeLimits(savedGameData);
}

// An entry is matched by game type name first, then by comparing its leaderboard id with that of
// each shape and mode. Passing both flags explicitly leaves the type's own selection alone.
// Unknown names or ids change nothing.
void CloudSaveMerge::MergeTimeLimits(const CloudSaveData& savedGameData) {
  // (isSphere, isFixed): cube free, cube fixed, sphere fixed, sphere free.
  static constexpr std::array<std::pair<bool, bool>, 4> kVariants{
      {{false, false}, {false, true}, {true, true}, {true, false}}};
  for (const CloudSaveData::TimeLimitSaveInfo& entry : savedGameData.timeLimits) {
    GameType* type = GameType::GetVariableTimedGame(entry.gameTypeName);
    if (!type) continue;
    for (const auto& [sphere, fixed] : kVariants)
      if (type->leaderboardID(sphere, fixed) == entry.leaderboardID)
        type->SetTimeLimitValue(entry.currentValue, sphere, fixed);
  }
  // One flush after the loop covers all the entries.
  if (!savedGameData.timeLimits.empty()) engine::PreferenceStore::Flush();
}
