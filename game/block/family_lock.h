#pragma once
// What the catalogue knows of the goal that keeps a family locked: whether it is met, and what
// to tell the player until it is. The goals themselves belong to the collection
// (IUnlockRequirement), which sits above the catalogue; a family finds its own by name through
// the wiring (Wiring::FindFamilyLock).

#include <string>

class FamilyLock {
 public:
  virtual ~FamilyLock() = default;
  virtual bool CanUnlock() const = 0;
  virtual std::string lockedMessage() const = 0;
};
