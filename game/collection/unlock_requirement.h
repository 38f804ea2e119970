#pragma once
// What a locked family asks of the player before it opens. The requirement assets name what
// they count; until the collection counts it, no requirement is met.

#include <memory>
#include <string>

class IUnlockRequirement {
 public:
  virtual ~IUnlockRequirement() = default;
  virtual bool CanUnlock() const = 0;
  virtual std::string lockedMessage() const = 0;

  // The requirement asset of that name, loaded once per run; nullptr when there is none.
  static const IUnlockRequirement* Find(const std::string& assetName);
};
