/*
 * Runs the clock and decides the outcome of a game played against a time limit. Times are
 * milliseconds taken from two float samples of the engine clock: startTime_, set when a game is
 * created or restarted, and gameTime_, refreshed in CheckGameStatus. That method tests for a loss
 * before a win, passes a win through SetScore and then UpdateBestTime, and amends the type's limit
 * before announcing the outcome.
 */
#include "game/rules/timed_game.h"

#include <algorithm>
#include <string>

#include "engine/time/game_time.h"
#include "game/block/game_block.h"
#include "game/common/game_services.h"
#include "game/common/wiring.h"
#include "game/persistence/remote_config_manager.h"
#include "game/rules/game_type.h"
#include "game/rules/leaderboard_sync.h"

Game::RewardSettings TimedGame::rewardSettings() const {
  return {&RemoteConfigSettings::TimedGameMinCoins, &RemoteConfigSettings::TimedGameMaxCoins,
          &RemoteConfigSettings::TimedGameMinFragments,
          &RemoteConfigSettings::TimedGameMaxFragments};
}

std::int64_t TimedGame::elapsedTime() const {
  return static_cast<std::int64_t>((gameTime_ - startTime_) * 1000.0f);
}

bool TimedGame::showMinutes() const {
  return gameType() ? gameType()->showMinutes : true;
}

bool TimedGame::showMilliseconds() const {
  return gameType() ? gameType()->showMilliseconds : true;
}

void TimedGame::CreateGame(GameType* type) {
  Game::CreateGame(type);
  if (!gameBlock()) return;
  startTime_ = engine::Time::time();
  timeLimit_ = type->GetTimeLimitValue();
  OnTimeUpdated.Raise(this);
  LoadHiScore();
}

void TimedGame::RestartGame() {
  Game::RestartGame();
  startTime_ = engine::Time::time();
  timeLimit_ = gameType()->GetTimeLimitValue();
  OnTimeUpdated.Raise(this);
}

void TimedGame::Tick() {
  // Moving the start on by the held frame's length cancels that frame's share of the elapsed time.
  if (Wiring::ClockHeld()) startTime_ += engine::Time::deltaTime();
}

float TimedGame::SecondsUntilShownChange() const {
  if (!gameBlock() || !Wiring::GameInProgress() || Wiring::ClockHeld()) return kNoShownChange;
  // Milliseconds on the clock change every frame.
  if (showMilliseconds()) return 0.0f;
  // The elapsed and the remaining time each turn over on their own whole seconds (the limit
  // need not be whole seconds), and the game ends at the limit.
  constexpr std::int64_t kSecond = 1000;
  // Before a game's first check gameTime_ can lie behind startTime_; the negative result would
  // make the wait below longer than a second.
  const std::int64_t elapsed = std::max<std::int64_t>(elapsedTime(), 0);
  const std::int64_t left = timeLimit_ - elapsed;
  if (left <= 0) return 0.0f;
  const std::int64_t toElapsedSecond = kSecond - elapsed % kSecond;
  const std::int64_t toRemainingSecond = left % kSecond == 0 ? kSecond : left % kSecond;
  // With a limit of 90500 and 2300 elapsed, 88200 are left: the elapsed second turns in 700, the
  // remaining one in 200, so the answer is 0.2 s.
  const std::int64_t next = std::min({toElapsedSecond, toRemainingSecond, left});
  return static_cast<float>(next) / static_cast<float>(kSecond);
}

void TimedGame::CheckGameStatus() {
  OnTimeUpdated.Raise(this);
  gameTime_ = engine::Time::time();
  const std::int64_t elapsed = elapsedTime();
  // Tested before the block, so clearing the last cube exactly at the limit still loses. The raise
  // inside lets listeners read the final time: the one above went out before gameTime_ was
  // refreshed.
  if (elapsed >= timeLimit_) {
    OnTimeUpdated.Raise(this);
    gameType()->AmendTimeLimit(false);
    AnnounceLost();
    return;
  }
  GameBlock* block = gameBlock();
  if (!block || !block->cubes.empty()) return;
  OnTimeUpdated.Raise(this);
  LastGameWon() = true;
  SetScoreResultValue(SetScore(elapsed));
  // Stored now, not when the won window is left: a run that ends on that window keeps it.
  if (scoreResult().isBestTime()) UpdateBestTime(elapsed, true);
  gameType()->AmendTimeLimit(true);
  AnnounceWon();
}

Game::SetScoreResult TimedGame::SetScore(std::int64_t value) {
  SetScoreResult result;
  result.previousBestTime = IsScoreLegal(bestTime_) ? bestTime_ : kNoTime;
  result.newBestTime = kNoTime;
  if (IsScoreLegal(value)) {
    result.isLegal = true;
    // Equalling the best is legal but leaves newBestTime at kNoTime.
    if (!IsScoreLegal(bestTime_) || bestTime_ > value) {
      bestTime_ = value;
      result.newBestTime = value;
    }
  }
  return result;
}

void TimedGame::UpdateBestTime(std::int64_t newBestTime, bool saveToStore) {
  // Equality must pass: after SetScore bestTime_ already holds the new time, and a strict
  // comparison would skip the store.
  if (!IsScoreLegal(bestTime_) || bestTime_ >= newBestTime) {
    bestTime_ = newBestTime;
    if (saveToStore && IsScoreLegal(newBestTime)) {
      LeaderboardSync::StoreBest(*this, newBestTime);
    }
  }
  OnBestTimeUpdated.Raise(this);
}

void TimedGame::PostTime(std::int64_t timeToPost, std::function<void(bool signedIn)> callback) {
  Wiring::Services().PostScore(gameType()->leaderboardID(), timeToPost, [callback](bool signedIn) {
    if (callback) callback(signedIn);
  });
}
