#pragma once
// The player's collection of designs: one record per design ever collected, found by its texture
// index and kept in the order the designs were first collected. The queries and the changes are
// here; storing the collection (enciphered, in the preference store and the cloud) arrives
// with the collection store, so for now the collection lives for one run.

#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "game/collection/collected_item.h"

class Cube;
class Family;

class Compendium {
 public:
  // Puts the class's run state back to its start; the game's runtime owner calls it.
  static void ForgetRun();
  static inline engine::Event<Compendium, Cube*, int> CollectableAdded;

  // Every record, in the order the designs were first collected.
  static std::vector<CollectedItem> collectionList();

  static bool IsArtifactDiscovered(const Cube& cube);
  // The design's record (a copy), or none while it was never collected.
  static std::optional<CollectedItem> GetCollectedItem(const Cube& cube);
  static int GetCollectedQty(const Cube& cube);
  static int TotalCollectedItems();
  // The quantities held of the family's designs, added up.
  static int FamilyCollectedItemsCount(const Family& family);
  // 0 unless every member of the family has a record, else the smallest quantity held.
  static int FamilyMinGemQty(const Family& family);
  static int FamiliesMinGemQty(const std::vector<Family*>& familiesToCheck);

  static void AddItem(Cube& cube, int qty = 1);
  static void RemoveItem(Cube& cube);
  // Called when a change is complete (a purchase, a sale). The collection of one run has nowhere
  // to go yet; the store gives this its body.
  static void SaveCompendiumData(bool alsoSaveToCloud = true);

  // The names the collection screens show for the currencies and the designs.
  static constexpr const char* CurrencyName = "Coins";
  static constexpr const char* CollectableName = "Artifacts";
  static constexpr const char* FragmentsNameFull = "Artifact Fragments";
  static constexpr const char* FragmentsNameShort = "Fragments";
};
