#pragma once
// The daily bonus of one level: the ranges its coins and fragments are drawn from and the icon
// the bonus window shows. The remote settings rewrite the ranges; the drawn amounts are kept for
// the window.

#include <string>

#include "game/persistence/int_range.h"

class BonusReward {
 public:
  int bonusLevel = 0;
  IntRange coinsRange;
  IntRange fragmentsRange;
  // The interface sprite's name.
  std::string rewardIcon;

  // Set at each grant, never stored.
  bool maxedOut = false;
  int awardedCoins = 0;
  int awardedFragments = 0;

  // Draws both amounts (each bound excluded) and pays whichever is above 0 into the bank.
  void GiveItems();

  template <class V>
  void Visit(V& v) {
    v("bonusLevel", bonusLevel);
    v("coinsRange", coinsRange);
    v("fragmentsRange", fragmentsRange);
    v("rewardIcon", rewardIcon);
  }
};
