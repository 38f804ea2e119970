/*
 * Compares the smallest quantity held across the families of one quality, locked ones included,
 * with the goal.
 */
#include "game/collection/collected_quality_unlock_requirement.h"

#include "game/block/cubes_collection.h"
#include "game/collection/compendium.h"

bool CollectedQualityUnlockRequirement::CanUnlock() const {
  CubesCollection* collection = CubesCollection::Instance();
  // Without a catalogue the holding counts as 0, so only a goal of nothing is met.
  if (!collection) return requiredAmount <= 0;
  return Compendium::FamiliesMinGemQty(collection->GetFamilies(requiredFamilyQuality, true)) >=
         requiredAmount;
}

std::string CollectedQualityUnlockRequirement::lockedMessage() const {
  return "Collect at least " + std::to_string(requiredAmount) + " each of every " +
         Family::QualityName(requiredFamilyQuality) + " food family to unlock this page.";
}
