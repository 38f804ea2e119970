#pragma once
// The game scored by time: clear the whole block before the limit runs out. A won game's score
// is its elapsed time in milliseconds, lower is better. Paused time, the instructions and an
// open message dialog do not count.

#include <cstdint>
#include <functional>

#include "game/rules/game.h"

class TimedGame : public Game {
 public:
  static inline engine::Event<TimedGame, TimedGame*> OnTimeUpdated;
  static inline engine::Event<TimedGame, TimedGame*> OnBestTimeUpdated;

  static constexpr std::int64_t kShortestLegalTime = 60000;

  std::int64_t bestTime() const { return bestTime_; }
  void SetBestTime(std::int64_t value) { bestTime_ = value; }
  std::int64_t timeLimit() const { return timeLimit_; }
  void SetTimeLimit(std::int64_t value) { timeLimit_ = value; }
  float startTime() const { return startTime_; }
  float gameTime() const { return gameTime_; }

  std::int64_t elapsedTime() const;
  std::int64_t remainingTime() const { return timeLimit_ - elapsedTime(); }
  bool showMinutes() const;
  bool showMilliseconds() const;

  void CheckGameStatus() override;
  SetScoreResult SetScore(std::int64_t value) override;
  bool IsScoreLegal(std::int64_t value) const override { return value >= kShortestLegalTime; }
  void Tick() override;
  float SecondsUntilShownChange() const override;
  void CreateGame(GameType* type) override;
  void RestartGame() override;

  void UpdateBestTime(std::int64_t newBestTime, bool saveToStore = true);
  void PostTime(std::int64_t timeToPost, std::function<void(bool signedIn)> callback = {});

 protected:
  RewardSettings rewardSettings() const override;
  std::int64_t best() const override { return bestTime_; }
  void UpdateBest(std::int64_t value, bool saveToStore) override {
    UpdateBestTime(value, saveToStore);
  }
  void PostBest(std::int64_t value) override { PostTime(value); }

 private:
  std::int64_t bestTime_ = 0;
  std::int64_t timeLimit_ = 0;
  float startTime_ = 0;
  float gameTime_ = 0;
};
