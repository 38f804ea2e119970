/*
 * Answers whether a family is open by looking its goal up by name at each call; no answer is kept
 * here, so the lock is always asked afresh.
 */
#include "game/block/family.h"

#include "game/block/family_lock.h"
#include "game/common/wiring.h"

const FamilyLock* Family::unlockRequirement() const {
  return _unlockRequirement.empty() ? nullptr : Wiring::FindFamilyLock(_unlockRequirement);
}

bool Family::unlocked() const {
  if (_unlockRequirement.empty()) return true;
  // A requirement that cannot be found or read keeps the family locked, as its goal would.
  const FamilyLock* requirement = unlockRequirement();
  return requirement && requirement->CanUnlock();
}

std::string Family::lockedMessage() const {
  // An open family and one whose requirement cannot be found both give an empty text, so an empty
  // message does not mean unlocked.
  const FamilyLock* requirement = unlockRequirement();
  return requirement ? requirement->lockedMessage() : std::string();
}

const char* Family::QualityName(Quality quality) {
  switch (quality) {
    case Quality::Common:
      return "Common";
    case Quality::Rare:
      return "Rare";
    case Quality::Epic:
      return "Epic";
    case Quality::Legendary:
      return "Legendary";
    case Quality::Mythic:
      return "Mythic";
    case Quality::Celestial:
      return "Celestial";
  }
  return "";
}
