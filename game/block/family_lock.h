#pragma once
// What the catalogue knows of the goal that keeps a family locked: whether it is met, and what
// to tell the player until it is. The goals themselves belong to the collection
// (IUnlockRequirement), which sits above the catalogue and tells it how to find one by name.

#include <string>

class FamilyLock {
 public:
  virtual ~FamilyLock() = default;
  virtual bool CanUnlock() const = 0;
  virtual std::string lockedMessage() const = 0;

  // Finds the lock of that name; nullptr when there is none (a family naming it stays locked).
  using Finder = const FamilyLock* (*)(const std::string& name);
  static void SetFinder(Finder finder) { finder_ = finder; }
  static const FamilyLock* Find(const std::string& name) {
    return finder_ ? finder_(name) : nullptr;
  }

 private:
  static inline Finder finder_ = nullptr;
};
