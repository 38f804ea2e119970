#include "game/collection/compendium.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <stdexcept>

#include "engine/core/checksum.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/json/json.h"
#include "engine/prefs/preference_store.h"
#include "engine/random/random.h"
#include "engine/time/clock.h"
#include "game/block/cube.h"
#include "game/block/cubes_collection.h"
#include "game/block/family.h"
#include "game/common/game_services.h"
#include "game/common/task_host.h"
#include "game/common/wiring.h"
#include "game/persistence/aes.h"
#include "game/persistence/damaged_record.h"
#include "gpgs_ids.h"
#include "sdk/analytics/analytics.h"

namespace {

// The run's records in the order they were added, and where each design's record is. The
// pending check of the achievements goes with its world's tasks.
struct Collection {
  std::vector<CollectedItem> records;
  std::map<int, std::size_t> byTextureIndex;
  // Stored records of designs the catalogue does not hold (a family renamed or removed, a
  // design gone): not part of the collection, but written back by every save as they were
  // read, so that no catalogue change deletes a player's designs.
  std::vector<CollectedItem> unknown;
  // The delayed start-achievement check; an import looks at it so that two checks do not wait at
  // once.
  engine::TaskHandle checkAchCR;

  // The pointer leads into the vector, so it holds only until the next record is appended or the
  // records are cleared.
  CollectedItem* Find(const Cube& cube) {
    const auto found = byTextureIndex.find(cube.textureIndex());
    return found == byTextureIndex.end() ? nullptr : &records[found->second];
  }
};

Collection& Records() {
  return engine::Runtime::Current().Get<Collection>();
}

// The stored text as JSON: deciphered, or as it stands when it does not decipher (a record kept
// in plain JSON reads too).
std::string StoredJson(const std::string& stored) {
  try {
    return Cryptography::AES::Decrypt(stored, Compendium::Thingy);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Compendium: the stored collection does not decipher (") +
                       error.what() + "); reading it as plain JSON");
    // The JSON reader in LoadLocalSavedData then decides whether this text is usable.
    return stored;
  }
}

// The record's JSON checksum as it is stored beside it: eight hexadecimal digits.
std::string ChecksumOf(const std::string& json) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(engine::Checksum::Crc32(json)));
  return text;
}

// Damage that leaves the record readable shows only here. A record saved before checksums were
// kept (none stored) is taken as it is.
bool MatchesItsChecksum(const std::string& json) {
  const std::string stored = engine::PreferenceStore::GetString(Compendium::SaveFileChecksumKey);
  return stored.empty() || stored == ChecksumOf(json);
}

// What still reads of a record that does not read whole: every record object in it with all its
// fields, so that a damaged stretch costs the records it lands in rather than the collection.
std::vector<CollectedItem> ReadableRecords(const std::string& json) {
  constexpr std::string_view kStart = "{\"familyName\":";
  std::vector<CollectedItem> items;
  for (std::size_t at = json.find(kStart); at != std::string::npos;
       at = json.find(kStart, at + 1)) {
    const std::size_t end = json.find('}', at);
    if (end == std::string::npos) break;
    const std::string record = json.substr(at, end - at + 1);
    // A field left out would read as its default; such a record is damaged, not empty.
    const bool whole = record.find("\"familyIndex\":") != std::string::npos &&
                       record.find("\"_dateDiscovered\":") != std::string::npos &&
                       record.find("\"qty\":") != std::string::npos;
    if (!whole) continue;
    try {
      items.push_back(engine::Json::Read<CollectedItem>(record));
    } catch (const engine::JsonError&) {
      // Damaged itself: this record is lost, the next ones may still read.
    }
  }
  return items;
}

}  // namespace

const std::string& Compendium::CurrencyName() {
  static const std::string name = "Coins";
  return name;
}

const std::string& Compendium::CollectableName() {
  static const std::string name = "Artifacts";
  return name;
}

const std::string& Compendium::FragmentsNameFull() {
  static const std::string name = "Artifact Fragments";
  return name;
}

const std::string& Compendium::FragmentsNameShort() {
  static const std::string name = "Fragments";
  return name;
}

std::vector<CollectedItem> Compendium::collectionList() {
  return Records().records;
}

std::vector<CollectedItem> Compendium::StoredCollectionList() {
  const Collection& collection = Records();
  std::vector<CollectedItem> list = collection.records;
  list.insert(list.end(), collection.unknown.begin(), collection.unknown.end());
  return list;
}

std::vector<CollectedItem> Compendium::GetFamilyCollectedItems(const Family& family) {
  std::vector<CollectedItem> items;
  for (const CollectedItem& item : Records().records)
    if (item.familyName == family.familyName) items.push_back(item);
  return items;
}

bool Compendium::IsArtifactDiscovered(const Cube& cube) {
  return Records().Find(cube) != nullptr;
}

std::optional<CollectedItem> Compendium::GetCollectedItem(const Cube& cube) {
  const CollectedItem* record = Records().Find(cube);
  return record ? std::optional<CollectedItem>(*record) : std::nullopt;
}

// Gives 0 both for a design never collected and for one sold; IsArtifactDiscovered tells the two
// apart.
int Compendium::GetCollectedQty(const Cube& cube) {
  const CollectedItem* record = Records().Find(cube);
  return record ? record->qty : 0;
}

int Compendium::TotalCollectedItems() {
  return TotalCollectedItems(Records().records);
}

int Compendium::TotalCollectedItems(const std::vector<CollectedItem>& list) {
  int total = 0;
  for (const CollectedItem& item : list) total += item.qty;
  return total;
}

int Compendium::FamilyCollectedItemsCount(const Family& family) {
  int total = 0;
  for (const CollectedItem& item : Records().records)
    if (item.familyName == family.familyName) total += item.qty;
  return total;
}

int Compendium::MaxSingleItemCollected() {
  int largest = 0;
  for (const CollectedItem& item : Records().records) largest = std::max(largest, item.qty);
  return largest;
}

// Relies on there being one record per design, so that counting records counts members. In a
// family of three, quantities 4, 2 and 5 give 2; with only two of them recorded the result is 0,
// and a sold member also brings it to 0.
int Compendium::FamilyMinGemQty(const Family& family) {
  int records = 0;
  int smallest = std::numeric_limits<int>::max();
  for (const CollectedItem& item : Records().records) {
    if (item.familyName != family.familyName) continue;
    ++records;
    smallest = std::min(smallest, item.qty);
  }
  // The conditional binds looser than ||, so either test gives 0. The second one covers a family
  // without members, where smallest would still be the largest int.
  return records < static_cast<int>(family.members.size()) || records == 0 ? 0 : smallest;
}

int Compendium::FamiliesMinGemQty(const std::vector<Family*>& familiesToCheck) {
  // Without this an empty list would return the largest int, as if every goal were met.
  if (familiesToCheck.empty()) return 0;
  int smallest = std::numeric_limits<int>::max();
  // The pointers must not be null. One incomplete family counts as 0 and so brings the whole
  // result to 0.
  for (const Family* family : familiesToCheck)
    smallest = std::min(smallest, FamilyMinGemQty(*family));
  return smallest;
}

int Compendium::GetRandomUnlockedCollectableIndex() {
  return engine::Random::Range(0, static_cast<int>(CubesCollection::cubes().size()));
}

void Compendium::AddItem(Cube& cube, int qty) {
  Collection& collection = Records();
  CollectedItem* record = collection.Find(cube);
  if (!record) {
    CollectedItem fresh;
    fresh.familyName = cube.family->familyName;
    fresh.familyIndex = cube.familyMemberIndex;
    // The day counts, not the moment: the start of the player's local day.
    fresh._dateDiscovered = engine::Clock::Current()->Now().Date().ToBinary();
    AddItem(cube, fresh);
    record = collection.Find(cube);
  }
  record->qty += qty;
  CollectableAdded.Raise(&cube, qty);
  sdk::Analytics::LogEvent(
      "Collectable Discovered",
      {{"Family", cube.family->familyName}, {"Index", std::int64_t{cube.familyMemberIndex}}});
  GameServices& services = Wiring::Services();
  services.DoArtifactAchievements();
  services.PostScore(GPGSIds::leaderboard_total_artifacts_collected, TotalCollectedItems(), {});
}

void Compendium::RemoveItem(Cube& cube) {
  CollectedItem* record = Records().Find(cube);
  if (!record) return;
  // Remembered before the reset, because the event carries the change: selling 3 raises -3.
  const int old = record->qty;
  record->qty = 0;
  CollectableAdded.Raise(&cube, -old);
}

// Stores the record without raising the event, reporting or posting a score. A known design keeps
// its place in the order and has its record overwritten.
void Compendium::AddItem(const Cube& cube, const CollectedItem& collectedItem) {
  Collection& collection = Records();
  if (CollectedItem* record = collection.Find(cube)) {
    *record = collectedItem;
    return;
  }
  // Entered before the append, while size() is still the new record's position: with two records
  // present it is 2.
  collection.byTextureIndex.emplace(cube.textureIndex(), collection.records.size());
  collection.records.push_back(collectedItem);
}

void Compendium::SaveCompendiumData(bool alsoSaveToCloud) {
  // Every change of the collection ends here once complete (a purchase, the chest, the daily
  // bonus, a cloud merge): a family it unlocked can be dealt from the next block on.
  if (CubesCollection* catalogue = CubesCollection::Instance())
    catalogue->GrowPoolForUnlockedFamilies();
  const std::string json = engine::Json::Write(CollectionWrapper{StoredCollectionList()});
  engine::PreferenceStore::SetString(SaveFileName, Cryptography::AES::Encrypt(json, Thingy));
  engine::PreferenceStore::SetString(SaveFileChecksumKey, ChecksumOf(json));
  engine::PreferenceStore::SetString(LastSaveTimeKey,
                                     engine::Clock::Current()->UtcNow().ToBinaryText());
  engine::PreferenceStore::Flush();
  GameServices& services = Wiring::Services();
  if (alsoSaveToCloud && services.IsLocalUserAuthenticated()) services.SaveToCloud();
}

void Compendium::LoadLocalSavedData() {
  const std::string stored = engine::PreferenceStore::GetString(SaveFileName);
  if (stored.empty()) return;
  const std::string json = StoredJson(stored);
  engine::Log::Info("Compendium: " + json);
  CollectionWrapper wrapper;
  try {
    wrapper = engine::Json::Read<CollectionWrapper>(json);
  } catch (const engine::JsonError& error) {
    const std::vector<CollectedItem> readable = ReadableRecords(json);
    engine::Log::Error(
        std::string("Compendium: the stored collection does not read (") + error.what() + "); " +
        (readable.empty()
             ? std::string("the collection starts empty")
             : "keeping the " + std::to_string(readable.size()) + " records that still read"));
    DamagedRecord::SetAside(SaveFileName, stored);
    if (!readable.empty()) ImportCollectedItemsList(readable);
    return;
  }
  if (!MatchesItsChecksum(json)) {
    engine::Log::Error(
        "Compendium: the stored collection does not match its checksum (damaged, or restored "
        "from another save than its checksum); its records are read as they stand");
    DamagedRecord::SetAside(SaveFileName, stored);
  }
  ImportCollectedItemsList(wrapper.collectionList);
}

void Compendium::ImportCollectedItemsList(const std::vector<CollectedItem>& list) {
  Collection& collection = Records();
  collection.records.clear();
  collection.byTextureIndex.clear();
  collection.unknown.clear();
  // Keyed as the cubes are (Cube::textureIndex) but found from the catalogue alone, so that a
  // load does not make the pool before the first game says how large it must be.
  if (CubesCollection* catalogue = CubesCollection::Instance()) {
    const std::vector<Family>& families = catalogue->families;
    for (const CollectedItem& item : list) {
      const auto family = std::find_if(families.begin(), families.end(), [&](const Family& f) {
        return f.familyName == item.familyName;
      });
      if (family == families.end() || item.familyIndex < 0 ||
          item.familyIndex >= static_cast<int>(family->members.size())) {
        collection.unknown.push_back(item);
        continue;
      }
      const int key =
          static_cast<int>(family - families.begin()) * Family::kSlotsPerFamily + item.familyIndex;
      if (collection.byTextureIndex.contains(key)) continue;
      collection.byTextureIndex.emplace(key, collection.records.size());
      collection.records.push_back(item);
    }
  }
  if (!collection.checkAchCR.IsRunning())
    collection.checkAchCR = TaskHost::StartCR(CheckStartAchievements());
}

void Compendium::MergeCloudCollection(const std::vector<CollectedItem>& cloudList) {
  if (TotalCollectedItems() >= TotalCollectedItems(cloudList)) return;
  const std::vector<CollectedItem> keptHere = Records().unknown;
  ImportCollectedItemsList(cloudList);
  // The designs this catalogue does not know stay as this device kept them, unless the cloud's
  // record carries one of them itself.
  std::vector<CollectedItem>& unknown = Records().unknown;
  for (const CollectedItem& item : keptHere) {
    const bool carried = std::any_of(unknown.begin(), unknown.end(), [&](const CollectedItem& u) {
      return u.familyName == item.familyName && u.familyIndex == item.familyIndex;
    });
    if (!carried) unknown.push_back(item);
  }
  SaveCompendiumData(false);
}

bool Compendium::checkAchPending() {
  return Records().checkAchCR.IsRunning();
}

engine::Task Compendium::CheckStartAchievements() {
  co_await TaskHost::GetWait(kStartAchievementsDelay);
  Wiring::Services().DoCompendiumStartAchievements(TotalCollectedItems());
}
