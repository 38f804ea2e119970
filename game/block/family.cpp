#include "game/block/family.h"

#include "game/collection/unlock_requirement.h"

const IUnlockRequirement* Family::unlockRequirement() const {
  return _unlockRequirement.empty() ? nullptr : IUnlockRequirement::Find(_unlockRequirement);
}

bool Family::unlocked() const {
  const IUnlockRequirement* requirement = unlockRequirement();
  return !requirement || requirement->CanUnlock();
}

std::string Family::lockedMessage() const {
  const IUnlockRequirement* requirement = unlockRequirement();
  return requirement ? requirement->lockedMessage() : std::string();
}
