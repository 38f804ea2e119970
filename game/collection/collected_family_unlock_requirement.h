#pragma once
// Open once the player holds a number of every design of one named family.

#include <string>

#include "game/collection/unlock_requirement.h"

class CollectedFamilyUnlockRequirement : public IUnlockRequirement {
 public:
  static constexpr const char* kAssetFolder = "Collected Family Unlock Requirements";

  std::string requiredFamilyName;
  int requiredAmount = 0;

  bool CanUnlock() const override;
  std::string lockedMessage() const override;

  template <class V>
  void Visit(V& v) {
    v("requiredFamilyName", requiredFamilyName);
    v("requiredAmount", requiredAmount);
  }
};
