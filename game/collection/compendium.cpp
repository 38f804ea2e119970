#include "game/collection/compendium.h"

#include <algorithm>
#include <limits>

#include "engine/core/runtime_reset.h"
#include "engine/time/clock.h"
#include "game/block/cube.h"
#include "game/block/family.h"
#include "game/services/app_achievement_manager.h"
#include "game/services/gpg_score_manager.h"
#include "gpgs_ids.h"
#include "sdk/analytics/analytics.h"

namespace {

std::map<int, CollectedItem>& Records() {
  static std::map<int, CollectedItem> records;
  return records;
}

[[maybe_unused]] const bool registered = engine::RuntimeReset::Register([] { Records().clear(); });

}  // namespace

const std::map<int, CollectedItem>& Compendium::collection() {
  return Records();
}

bool Compendium::IsArtifactDiscovered(const Cube& cube) {
  return Records().count(cube.textureIndex()) > 0;
}

int Compendium::GetCollectedQty(const Cube& cube) {
  const auto found = Records().find(cube.textureIndex());
  return found == Records().end() ? 0 : found->second.qty;
}

int Compendium::TotalCollectedItems() {
  int total = 0;
  for (const auto& [index, item] : Records()) total += item.qty;
  return total;
}

int Compendium::FamilyMinGemQty(const Family& family) {
  int records = 0;
  int smallest = std::numeric_limits<int>::max();
  for (const auto& [index, item] : Records()) {
    if (item.familyName != family.familyName) continue;
    ++records;
    smallest = std::min(smallest, item.qty);
  }
  return records < static_cast<int>(family.members.size()) || records == 0 ? 0 : smallest;
}

int Compendium::FamiliesMinGemQty(const std::vector<Family*>& familiesToCheck) {
  if (familiesToCheck.empty()) return 0;
  int smallest = std::numeric_limits<int>::max();
  for (const Family* family : familiesToCheck)
    smallest = std::min(smallest, FamilyMinGemQty(*family));
  return smallest;
}

void Compendium::AddItem(Cube& cube, int qty) {
  auto [entry, added] = Records().try_emplace(cube.textureIndex());
  if (added) {
    entry->second.familyName = cube.family->familyName;
    entry->second.familyIndex = cube.familyMemberIndex;
    entry->second._dateDiscovered = engine::Clock::Current()->Now().ToBinary();
  }
  entry->second.qty += qty;
  CollectableAdded.Raise(&cube, qty);
  sdk::Analytics::LogEvent(
      "Collectable Discovered",
      {{"Family", cube.family->familyName}, {"Index", std::int64_t{cube.familyMemberIndex}}});
  AppAchievementManager::DoArtifactAchievements();
  Velmor::GPG::GPGScoreManager::PostScore(GPGSIds::leaderboard_total_artifacts_collected,
                                          TotalCollectedItems(), {});
}

void Compendium::RemoveItem(Cube& cube) {
  const auto found = Records().find(cube.textureIndex());
  if (found == Records().end()) return;
  const int old = found->second.qty;
  found->second.qty = 0;
  CollectableAdded.Raise(&cube, -old);
}
