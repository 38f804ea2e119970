#pragma once
// Open once the player holds a number of every design of every family of one quality.

#include <string>

#include "game/block/family.h"
#include "game/collection/unlock_requirement.h"

class CollectedQualityUnlockRequirement : public IUnlockRequirement {
 public:
  static constexpr const char* kAssetFolder = "Collected Quality Unlock Requirements";

  Family::Quality requiredFamilyQuality = Family::Quality::Common;
  int requiredAmount = 0;

  bool CanUnlock() const override;
  std::string lockedMessage() const override;

  template <class V>
  void Visit(V& v) {
    v("requiredFamilyQuality", requiredFamilyQuality);
    v("requiredAmount", requiredAmount);
  }
};
