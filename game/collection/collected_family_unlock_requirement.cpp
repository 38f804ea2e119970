/*
 * Compares the smallest quantity held among the family's designs with the goal, so one missing
 * design keeps it shut. An unknown family or an absent catalogue leaves it shut even for an amount
 * of 0.
 */
#include "game/collection/collected_family_unlock_requirement.h"

#include "game/block/cubes_collection.h"
#include "game/collection/compendium.h"

bool CollectedFamilyUnlockRequirement::CanUnlock() const {
  CubesCollection* collection = CubesCollection::Instance();
  const Family* family = collection ? collection->GetFamily(requiredFamilyName) : nullptr;
  return family && Compendium::FamilyMinGemQty(*family) >= requiredAmount;
}

std::string CollectedFamilyUnlockRequirement::lockedMessage() const {
  return "Collect at least " + std::to_string(requiredAmount) + " each of every " +
         requiredFamilyName + " to unlock this page.";
}
