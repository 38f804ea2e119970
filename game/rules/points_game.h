/*
 * Keeps the running score and the collection bonus apart until the block is cleared, then adds
 * them into the total that competes with the high score. The virtual scoring methods let a variant
 * change one step of a match and keep the rest. The protected overrides let the base class handle
 * the best value without knowing that it is a high score.
 */
#pragma once
// The game scored in points: quick successive matches multiply a pair's points, chains of
// matches add a bonus, a wrong pair costs points, and collected designs earn a collection
// bonus. It is won by clearing the block and cannot be lost. Base of the other points variants.

#include <cstdint>
#include <functional>

#include "game/rules/game.h"

class PointsGame : public Game {
 public:
  // The events belong to the class, not to a game object, so a listener hears every points game.
  static inline engine::Event<PointsGame, std::int64_t> OnScoreUpdated;
  static inline engine::Event<PointsGame, std::int64_t> OnHiScoreUpdated;
  static inline engine::Event<PointsGame, int> OnComboAchieved;

  static constexpr int kWrongPairPenalty = 25;
  // Seconds, and also the highest multiplier: 10 for an immediate second match, down to 1 from
  // nine seconds on.
  static constexpr float kQuickMatchWindow = 10;
  static constexpr int kComboBonusPerMatch = 1000;
  static constexpr int kComboThreshold = 3;

  std::int64_t score() const { return score_; }
  // Sets the value silently; UpdateScore is the one that raises the event.
  void SetScoreValue(std::int64_t value) { score_ = value; }
  std::int64_t hiScore() const { return hiScore_; }
  void SetHiScore(std::int64_t value) { hiScore_ = value; }
  std::int64_t totalScore() const { return totalScore_; }
  void SetTotalScore(std::int64_t value) { totalScore_ = value; }
  int comboCount() const { return comboCount_; }
  void SetComboCount(int value) { comboCount_ = value; }
  std::int64_t collectionBonus() const { return collectionBonus_; }
  void SetCollectionBonus(std::int64_t value) { collectionBonus_ = value; }
  // Seconds allowed between matches of a chain; a match exactly at the end is too late.
  float comboPeriod = 2;

  void CheckGameStatus() override;
  SetScoreResult SetScore(std::int64_t value) override;
  // Zero is not legal, so a game that ends at 0 or below cannot set a high score.
  bool IsScoreLegal(std::int64_t value) const override { return value > 0; }
  void CreateGame(GameType* type) override;
  void RestartGame() override;
  MatchType CheckForCubeMatch(Cube* cube) override;

  virtual void AddCubeScore(Cube* cube);
  virtual void DeductScore(int amount);
  virtual int DoCombo();

  void UpdateScore(std::int64_t newScore, ScoreUpdateType updateType);
  void UpdateHiScore(std::int64_t newHiScore, bool saveToStore = true);
  void PostScore(std::int64_t scoreToPost, std::function<void(bool signedIn)> callback = {});

 protected:
  void InitGameState() override;
  RewardSettings rewardSettings() const override;
  std::int64_t best() const override { return hiScore_; }
  void UpdateBest(std::int64_t value, bool saveToStore) override {
    UpdateHiScore(value, saveToStore);
  }
  void PostBest(std::int64_t value) override { PostScore(value); }
  // 0 after a wrong pair. DoCombo runs before the collection bonus is worked out, so the current
  // match is already counted.
  int collectionBonusFactor() const override { return comboCount_; }
  void AddPointsScore(std::int64_t amount);

 private:
  void DoCubeCollectionBonus(float cubeScore, const Cube& cube);

  std::int64_t score_ = 0;
  std::int64_t hiScore_ = 0;
  std::int64_t totalScore_ = 0;
  // A moment in game time, not a duration; 0 leaves the multiplier at 1.
  float scoreBonusTime_ = 0;
  int comboCount_ = 0;
  float comboTime_ = 0;
  std::int64_t collectionBonus_ = 0;
};
