#include "game/collection/compendium.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/time/clock.h"
#include "game/block/cube.h"
#include "game/block/family.h"
#include "game/common/game_services.h"
#include "gpgs_ids.h"
#include "sdk/analytics/analytics.h"

namespace {

// The records in the order they were added, and where each design's record is.
struct Collection {
  std::vector<CollectedItem> records;
  std::map<int, std::size_t> byTextureIndex;

  CollectedItem* Find(const Cube& cube) {
    const auto found = byTextureIndex.find(cube.textureIndex());
    return found == byTextureIndex.end() ? nullptr : &records[found->second];
  }
};

Collection& Records() {
  static Collection collection;
  return collection;
}

}  // namespace

void Compendium::ForgetRun() {
  Records() = Collection{};
}

std::vector<CollectedItem> Compendium::collectionList() {
  return Records().records;
}

bool Compendium::IsArtifactDiscovered(const Cube& cube) {
  return Records().Find(cube) != nullptr;
}

std::optional<CollectedItem> Compendium::GetCollectedItem(const Cube& cube) {
  const CollectedItem* record = Records().Find(cube);
  return record ? std::optional<CollectedItem>(*record) : std::nullopt;
}

int Compendium::GetCollectedQty(const Cube& cube) {
  const CollectedItem* record = Records().Find(cube);
  return record ? record->qty : 0;
}

int Compendium::TotalCollectedItems() {
  int total = 0;
  for (const CollectedItem& item : Records().records) total += item.qty;
  return total;
}

int Compendium::FamilyCollectedItemsCount(const Family& family) {
  int total = 0;
  for (const CollectedItem& item : Records().records)
    if (item.familyName == family.familyName) total += item.qty;
  return total;
}

int Compendium::FamilyMinGemQty(const Family& family) {
  int records = 0;
  int smallest = std::numeric_limits<int>::max();
  for (const CollectedItem& item : Records().records) {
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
  Collection& collection = Records();
  CollectedItem* record = collection.Find(cube);
  if (!record) {
    collection.byTextureIndex.emplace(cube.textureIndex(), collection.records.size());
    record = &collection.records.emplace_back();
    record->familyName = cube.family->familyName;
    record->familyIndex = cube.familyMemberIndex;
    // The day counts, not the moment: the start of the player's local day.
    record->_dateDiscovered = engine::Clock::Current()->Now().Date().ToBinary();
  }
  record->qty += qty;
  CollectableAdded.Raise(&cube, qty);
  sdk::Analytics::LogEvent(
      "Collectable Discovered",
      {{"Family", cube.family->familyName}, {"Index", std::int64_t{cube.familyMemberIndex}}});
  GameServices& services = GameServices::Current();
  services.DoArtifactAchievements();
  services.PostScore(GPGSIds::leaderboard_total_artifacts_collected, TotalCollectedItems(), {});
}

void Compendium::RemoveItem(Cube& cube) {
  CollectedItem* record = Records().Find(cube);
  if (!record) return;
  const int old = record->qty;
  record->qty = 0;
  CollectableAdded.Raise(&cube, -old);
}

void Compendium::SaveCompendiumData(bool alsoSaveToCloud) {
  (void)alsoSaveToCloud;
}
