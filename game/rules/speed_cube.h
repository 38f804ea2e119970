#pragma once
// The speed variant of the timed game: a fixed limit, its own rewards, and times from three
// seconds count.

#include "game/rules/timed_game.h"

class SpeedCube : public TimedGame {
 public:
  static constexpr std::int64_t kShortestLegalSpeedTime = 3000;

  int defaultDiscoveryTypeModifier() const override;
  RewardSettings rewardSettings() const override;
  bool IsScoreLegal(std::int64_t value) const override { return value >= kShortestLegalSpeedTime; }
};
