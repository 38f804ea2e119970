#pragma once
// The points game in which only one design, the target, may be matched at a time. A draining
// timer bar gives the player a while to find a pair of it: a match scores the pair's points and a
// bonus that grows with the bar left; when the bar runs out the game takes a pair of the target
// away itself, with a tenth of the score; a pass takes one away without the penalty. After every
// match, miss and pass a new target is drawn and the bar drains a little faster. It is won, as
// every points game, by clearing the block.
//
// The target shows in the variant's own display parts, which the game waits for after it is
// created; the screens hear the bar, the passes, the miss and the target through the events
// below, and tap the pass control (MatchItPassControl).

#include <cstdint>

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "game/rules/points_game.h"

class MatchItPassControl;

class MatchIt : public PointsGame {
 public:
  static constexpr float kFullBar = 1;
  // About 16 seconds for a full bar at first.
  static constexpr float kStartTimerSpeed = 0.062f;
  static constexpr float kTimerSpeedStep = 0.001f;
  static constexpr int kPasses = 5;
  static constexpr int kFixedRotationPasses = 15;
  // A match with a full bar scores this many times its points again.
  static constexpr float kTimeBonusFactor = 4;
  static constexpr int kMissPenaltyDivisor = 10;
  // Draws of a target that differs from the last one's design, before a repeat is let stand.
  static constexpr int kTargetDraws = 20;
  static constexpr int kFirstTargetAttempts = 100;
  static constexpr float kDisplayTimeout = 2;

  static inline engine::Event<MatchIt, float> TimerBarFillUpdated;
  static inline engine::Event<MatchIt, int> TimerBarPassesUpdated;
  static inline engine::Event<MatchIt> OnMissedIt;
  // A new target: its design is the one the target picture shows.
  static inline engine::Event<MatchIt, Cube*> CubeToMatchSelected;

  MatchIt();
  ~MatchIt() override;

  Cube* cubeToMatch() const { return cubeToMatch_.Get(); }
  Cube* prevCubeToMatch() const { return prevCubeToMatch_.Get(); }
  int remainingPasses() const { return remainingPasses_; }
  void SetRemainingPasses(int passes);
  float timerFillAmount = kFullBar;
  float timerSpeed = kStartTimerSpeed;

  void CreateGame(GameType* type) override;
  void RestartGame() override;
  void Tick() override;
  float SecondsUntilShownChange() const override;
  bool ValidateCubeClick(Cube* clickedCube) override;
  MatchType CheckForCubeMatch(Cube* cube) override;
  void AddCubeScore(Cube* cube) override;
  void Dispose() override;

  void SelectCubeToMatch();
  // The target's pair leaves the block: the bar ran out (false) or a pass was used (true).
  void FailedToMatch(bool IsFreePass);
  void MatchItPassButton_ButtonClicked(MatchItPassControl* button);

 protected:
  void InitGameState() override;

 private:
  engine::Ref<Cube> cubeToMatch_;
  engine::Ref<Cube> prevCubeToMatch_;
  int remainingPasses_ = kPasses;
  engine::Subscription passClicks_;
};
