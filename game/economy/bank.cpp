#include "game/economy/bank.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "game/block/cube.h"
#include "game/common/enumeration_extensions.h"
#include "game/common/game_services.h"
#include "game/common/wiring.h"
#include "sdk/analytics/analytics.h"

using engine::PreferenceStore;
namespace Flags = Enumeration::Extensions;

namespace {

void ReportCurrencyChange(const char* type, int amount) {
  sdk::Analytics::LogEvent(amount > 0 ? "Currency Added" : "Currency Spent",
                           {{"Type", std::string(type)}, {"Count", std::int64_t{amount}}});
}

void Store(const char* key, int amount) {
  PreferenceStore::SetInt(key, amount);
  PreferenceStore::Flush();
}

// The floor comes after the sum, so a spend larger than the balance leaves 0 while the event
// still reports the full request. The sum is taken in 64 bits and held to the int range: a huge
// gain saturates instead of wrapping round to a negative sum that the floor would wipe out.
void Add(const char* key, int current, int amount, const char* type) {
  const std::int64_t sum = std::int64_t{current} + amount;
  Store(key, static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max())));
  ReportCurrencyChange(type, amount);
}

}  // namespace

int Bank::coinsAmount() {
  return PreferenceStore::GetInt(kCoinsKey, kDefaultCoins);
}

int Bank::fragmentsAmount() {
  return PreferenceStore::GetInt(kFragmentsKey, kDefaultFragments);
}

void Bank::Init() {
  engine::Log::Info("Bank - coinsAmount: " + std::to_string(coinsAmount()));
}

void Bank::SetCoinsAmount(int amount) {
  Store(kCoinsKey, amount);
  CoinsUpdated.Raise(amount);
}

void Bank::SetFragmentsAmount(int amount) {
  Store(kFragmentsKey, amount);
  FragmentsUpdated.Raise(amount);
}

void Bank::AddCoins(int amount, bool contributeToAchievements) {
  Add(kCoinsKey, coinsAmount(), amount, "Coins");
  if (amount > 0 && contributeToAchievements) Wiring::Services().DoGoldAchievements(amount);
  CoinsUpdated.Raise(coinsAmount());
}

void Bank::AddFragments(int amount, bool contributeToAchievements) {
  Add(kFragmentsKey, fragmentsAmount(), amount, "Fragments");
  if (amount > 0 && contributeToAchievements) Wiring::Services().DoFragmentsAchievements(amount);
  FragmentsUpdated.Raise(fragmentsAmount());
}

Bank::CanAffordResult Bank::CanAfford(const Cube& cube) {
  return CanAfford(cube.CoinCost(), cube.FragmentCost());
}

Bank::CanAffordResult Bank::CanAfford(int coinCost, int fragmentCost) {
  CanAffordResult result = CanAffordResult::success;
  if (coinsAmount() < coinCost) result = Flags::Add(result, CanAffordResult::needCoins);
  if (fragmentsAmount() < fragmentCost) result = Flags::Add(result, CanAffordResult::needFragments);
  return result;
}
