#include "game/block/family.h"

#include "game/block/family_lock.h"

const FamilyLock* Family::unlockRequirement() const {
  return _unlockRequirement.empty() ? nullptr : FamilyLock::Find(_unlockRequirement);
}

bool Family::unlocked() const {
  if (_unlockRequirement.empty()) return true;
  // A requirement that cannot be found or read keeps the family locked, as its goal would.
  const FamilyLock* requirement = unlockRequirement();
  return requirement && requirement->CanUnlock();
}

std::string Family::lockedMessage() const {
  const FamilyLock* requirement = unlockRequirement();
  return requirement ? requirement->lockedMessage() : std::string();
}
