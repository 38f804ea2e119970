#pragma once
// The daily bonus of one level: the ranges its coins and fragments are drawn from. Until the
// daily bonus is built the reward pays nothing and carries only what the remote settings
// rewrite.

#include "game/persistence/int_range.h"

class BonusReward {
 public:
  int bonusLevel = 0;
  IntRange coinsRange;
  IntRange fragmentsRange;

  template <class V>
  void Visit(V& v) {
    v("bonusLevel", bonusLevel);
    v("coinsRange", coinsRange);
    v("fragmentsRange", fragmentsRange);
  }
};
