#pragma once
// What a locked family asks of the player before it opens: a collection goal, authored as a
// data asset the family names. Requirements are loaded once per run and evaluated from the
// collection at every read, so a family opens the moment its goal is met.

#include <string>

#include "game/block/family_lock.h"

class IUnlockRequirement : public FamilyLock {
 public:
  // The requirement asset of that name; nullptr when no requirement has that name or its file
  // does not read. The first time a name is not found the error names the file at fault.
  static const IUnlockRequirement* Find(const std::string& assetName);
  // Find as the catalogue's families ask it (Wiring::findFamilyLock).
  static const FamilyLock* FindLock(const std::string& assetName) { return Find(assetName); }
};
