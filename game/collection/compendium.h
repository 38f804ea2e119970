#pragma once
// The player's collection of designs: one record per design ever collected, found by its texture
// index and kept in the order the designs were first collected. A record is never removed;
// selling sets its quantity to 0.
//
// The collection is kept enciphered in the preference store under "Collection_DataV1.00" (the
// JSON of CollectionWrapper), with the UTC time of the save under "LastSaveTime". Stored records
// of designs the catalogue no longer holds are kept aside and written back by every save. Changes
// do not save by themselves: whoever changes the collection saves once the change is complete. A
// stored record that neither deciphers nor reads as JSON keeps only the records in it that still
// read whole, and one that reads but does not match its checksum is read as it stands; either is
// first kept aside (DamagedRecord) so that the next save cannot write over the only copy.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/tasks/task.h"
#include "game/collection/collected_item.h"

class Cube;
class Family;

class Compendium {
 public:
  // The persisted form of the collection.
  struct CollectionWrapper {
    std::vector<CollectedItem> collectionList;

    template <class V>
    void Visit(V& v) {
      v("collectionList", collectionList);
    }
  };

  static constexpr const char* SaveFileName = "Collection_DataV1.00";
  static constexpr const char* LastSaveTimeKey = "LastSaveTime";
  // Beside the record, which stays as every reader of it knows it: the CRC-32 of its JSON, so
  // that damage which still reads is found.
  static constexpr const char* SaveFileChecksumKey = "Collection_DataV1.00_Checksum";
  static constexpr const char* Thingy = "silver_harbor_quietnook";
  // How long after an import the collection's start achievements are checked.
  static constexpr float kStartAchievementsDelay = 2.0f;

  // Raised when a design's quantity changes, with the change (negative for a sale).
  static inline engine::Event<Compendium, Cube*, int> CollectableAdded;

  static const std::string& CurrencyName();
  static const std::string& CollectableName();
  static const std::string& FragmentsNameFull();
  static const std::string& FragmentsNameShort();

  // Every record, in the order the designs were first collected.
  static std::vector<CollectedItem> collectionList();
  // What a save writes: the collection's records, then the stored records of designs the
  // catalogue does not hold, carried as they were read.
  static std::vector<CollectedItem> StoredCollectionList();
  static std::vector<CollectedItem> GetFamilyCollectedItems(const Family& family);

  static bool IsArtifactDiscovered(const Cube& cube);
  // The design's record (a copy), or none while it was never collected.
  static std::optional<CollectedItem> GetCollectedItem(const Cube& cube);
  static int GetCollectedQty(const Cube& cube);
  static int TotalCollectedItems();
  static int TotalCollectedItems(const std::vector<CollectedItem>& list);
  static int FamilyCollectedItemsCount(const Family& family);
  static int MaxSingleItemCollected();
  // 0 unless every member of the family has a record, else the smallest quantity held.
  static int FamilyMinGemQty(const Family& family);
  static int FamiliesMinGemQty(const std::vector<Family*>& familiesToCheck);
  // Any design of the catalogue, locked families' too.
  static int GetRandomUnlockedCollectableIndex();

  static void AddItem(Cube& cube, int qty = 1);
  // The record stays, with nothing held.
  static void RemoveItem(Cube& cube);
  // Puts `collectedItem` under the cube's key as it is (the import's step).
  static void AddItem(const Cube& cube, const CollectedItem& collectedItem);

  static void SaveCompendiumData(bool alsoSaveToCloud = true);
  // The collection as the store last kept it; nothing stored leaves it as it is.
  static void LoadLocalSavedData();
  // Replaces the collection by the records of `list` that the catalogue holds (first record
  // of a design only), keeps aside those it does not hold for the next save, and checks the
  // start achievements a while later.
  static void ImportCollectedItemsList(const std::vector<CollectedItem>& list);
  // The collection's step of the cloud merge: a cloud list holding more in total replaces the
  // local one (the records kept aside here stay), which is then saved here only.
  static void MergeCloudCollection(const std::vector<CollectedItem>& cloudList);

  // Whether the delayed start-achievement check is waiting.
  static bool checkAchPending();

 private:
  static engine::Task CheckStartAchievements();
};
