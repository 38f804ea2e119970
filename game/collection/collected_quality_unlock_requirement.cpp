#include "game/collection/collected_quality_unlock_requirement.h"

#include "game/block/cubes_collection.h"
#include "game/collection/compendium.h"

namespace {

const char* QualityName(Family::Quality quality) {
  switch (quality) {
    case Family::Quality::Common:
      return "Common";
    case Family::Quality::Rare:
      return "Rare";
    case Family::Quality::Epic:
      return "Epic";
    case Family::Quality::Legendary:
      return "Legendary";
    case Family::Quality::Mythic:
      return "Mythic";
    case Family::Quality::Celestial:
      return "Celestial";
  }
  return "";
}

}  // namespace

bool CollectedQualityUnlockRequirement::CanUnlock() const {
  CubesCollection* collection = CubesCollection::Instance();
  if (!collection) return requiredAmount <= 0;
  return Compendium::FamiliesMinGemQty(collection->GetFamilies(requiredFamilyQuality, true)) >=
         requiredAmount;
}

std::string CollectedQualityUnlockRequirement::lockedMessage() const {
  return "Collect at least " + std::to_string(requiredAmount) + " each of every " +
         QualityName(requiredFamilyQuality) + " food family to unlock this page.";
}
