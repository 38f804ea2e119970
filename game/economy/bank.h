#pragma once
// The player's two currencies, coins and fragments. Bank keeps no state of its own: both
// balances live in the preference store and every read goes there, so a balance written by the
// cloud merge or a previous run is what the next read sees.

#include <cstdint>

#include "engine/core/event.h"

class Cube;

class Bank {
 public:
  // Flags: both set (3) means neither price is covered.
  enum class CanAffordResult : std::int32_t {
    success = 0,
    needCoins = 1,
    needFragments = 2,
  };

  static constexpr const char* kCoinsKey = "PRODUCT_coins_VALUE";
  static constexpr const char* kFragmentsKey = "PRODUCT_fragments_VALUE";
  static constexpr int kDefaultCoins = 200;
  static constexpr int kDefaultFragments = 10;

  // Raised after every change of a balance, with the balance now stored.
  static inline engine::Event<Bank, int> CoinsUpdated;
  static inline engine::Event<Bank, int> FragmentsUpdated;

  static int coinsAmount();
  static int fragmentsAmount();

  // Start-up initialiser: reports the coin balance in the log.
  static void Init();

  // Store the amount as given, without a lower bound, analytics or achievements: the cloud
  // merge uses them to take over a larger balance.
  static void SetCoinsAmount(int amount);
  static void SetFragmentsAmount(int amount);

  // Change a balance by `amount` (negative for a spend). The result never goes below 0, but the
  // analytics event carries the amount as requested. Only a positive amount counts towards the
  // currency achievements, and only when `contributeToAchievements` is set.
  static void AddCoins(int amount, bool contributeToAchievements);
  static void AddFragments(int amount, bool contributeToAchievements);

  // Whether the balances cover the cube's prices; a balance equal to its price is enough.
  static CanAffordResult CanAfford(const Cube& cube);
  static CanAffordResult CanAfford(int coinCost, int fragmentCost);
};
