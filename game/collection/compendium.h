#pragma once
// The player's collection of designs. Until the collection store is built the collection is
// empty: no design is discovered and none is held.

class Cube;

class Compendium {
 public:
  static bool IsArtifactDiscovered(const Cube& cube) {
    (void)cube;
    return false;
  }
  static int GetCollectedQty(const Cube& cube) {
    (void)cube;
    return 0;
  }
};
