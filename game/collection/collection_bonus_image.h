#pragma once
// The flash that tells the player a collected design earned a bonus. Shown by the collection
// screens once they exist; until then there is nothing to flash.

class CollectionBonusImage {
 public:
  static void Show() {}
};
