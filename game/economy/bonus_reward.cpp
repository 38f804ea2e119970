/*
 * Draws a bonus and pays it into the bank; both draws precede either payment, so handlers of the
 * coin event already find both amounts set.
 */
#include "game/economy/bonus_reward.h"

#include "engine/random/random.h"
#include "game/economy/bank.h"

void BonusReward::GiveItems() {
  awardedCoins = engine::Random::Range(coinsRange.x, coinsRange.y);
  awardedFragments = engine::Random::Range(fragmentsRange.x, fragmentsRange.y);
  if (awardedCoins > 0) Bank::AddCoins(awardedCoins, true);
  if (awardedFragments > 0) Bank::AddFragments(awardedFragments, true);
}
