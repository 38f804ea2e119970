#include "game/block/family.h"

#include "game/collection/unlock_requirement.h"

const IUnlockRequirement* Family::unlockRequirement() const {
  return _unlockRequirement.empty() ? nullptr : IUnlockRequirement::Find(_unlockRequirement);
}

bool Family::unlocked() const {
  if (_unlockRequirement.empty()) return true;
  // A requirement that cannot be found or read keeps the family locked, as its goal would.
  const IUnlockRequirement* requirement = unlockRequirement();
  return requirement && requirement->CanUnlock();
}

std::string Family::lockedMessage() const {
  const IUnlockRequirement* requirement = unlockRequirement();
  return requirement ? requirement->lockedMessage() : std::string();
}
