/*
 * Keeps the score of a game played for points. Matched pairs earn points that grow with speed, a
 * bonus for quick runs, and a share kept apart as the collection bonus, while a wrong pair costs
 * points and ends the run. Score changes during play are announced through OnScoreUpdated. Once
 * the block is empty, score and collection bonus are summed, judged against the record and the win
 * is announced.
 */
#include "game/rules/points_game.h"

#include <algorithm>
#include <string>

#include "engine/time/game_time.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/collection/collection_bonus_image.h"
#include "game/collection/compendium.h"
#include "game/common/game_services.h"
#include "game/common/wiring.h"
#include "game/persistence/remote_config_manager.h"
#include "game/rules/game_type.h"
#include "game/rules/leaderboard_sync.h"

Game::RewardSettings PointsGame::rewardSettings() const {
  return {&RemoteConfigSettings::PointsGameMinCoins, &RemoteConfigSettings::PointsGameMaxCoins,
          &RemoteConfigSettings::PointsGameMinFragments,
          &RemoteConfigSettings::PointsGameMaxFragments};
}

void PointsGame::CreateGame(GameType* type) {
  Game::CreateGame(type);
  if (!gameBlock()) return;
  OnScoreUpdated.Raise(score_);
  InitGameState();
  LoadHiScore();
}

void PointsGame::RestartGame() {
  Game::RestartGame();
  InitGameState();
  UpdateScore(score_, ScoreUpdateType::always);
  LoadHiScore();
}

void PointsGame::InitGameState() {
  score_ = 0;
  collectionBonus_ = 0;
  totalScore_ = 0;
  scoreBonusTime_ = 0;
  comboCount_ = 0;
}

// The base class decides what the tap meant; results other than a matched or unmatched pair leave
// the score alone.
Game::MatchType PointsGame::CheckForCubeMatch(Cube* cube) {
  const MatchType result = Game::CheckForCubeMatch(cube);
  if (result == MatchType::unmatchedPair) DeductScore(kWrongPairPenalty);
  if (result == MatchType::matchedPair) AddCubeScore(cube);
  return result;
}

void PointsGame::AddCubeScore(Cube* cube) {
  const float now = engine::Time::time();
  // The multiplier is the seconds left until scoreBonusTime_, at least 1. With 2 seconds left and
  // familyMemberIndex 3, the pair earns 2 * (3 + 15) = 36.
  const float multiplier = std::max(1.0f, scoreBonusTime_ - now);
  const float cubeScore = multiplier * static_cast<float>(cube->familyMemberIndex + 15);
  score_ += static_cast<std::int64_t>(cubeScore);
  score_ += DoCombo();
  DoCubeCollectionBonus(cubeScore, *cube);
  OnScoreUpdated.Raise(score_);
  // Moved on after the multiplier is read, so a match is measured against the window its
  // predecessor opened.
  scoreBonusTime_ = now + kQuickMatchWindow;
}

int PointsGame::DoCombo() {
  const float now = engine::Time::time();
  int bonus = 0;
  if (comboTime_ - now > 0) {
    ++comboCount_;
    if (comboCount_ >= kComboThreshold) {
      OnComboAchieved.Raise(comboCount_);
      bonus = comboCount_ * kComboBonusPerMatch;
    }
  } else {
    // A match after the deadline is the first of a new run, so the threshold counts that match
    // too.
    comboCount_ = 1;
  }
  comboTime_ = now + comboPeriod;
  return bonus;
}

void PointsGame::DoCubeCollectionBonus(float cubeScore, const Cube& cube) {
  if (!Compendium::IsArtifactDiscovered(cube)) return;
  // The bonus works as a percentage of the pair's score: 36 points at 50 add 18, with any fraction
  // dropped.
  collectionBonus_ +=
      static_cast<std::int64_t>(cubeScore / 100.0f * Game::CalculateCollectionBonus(cube));
  CollectionBonusImage::Show();
}

void PointsGame::DeductScore(int amount) {
  score_ -= amount;
  OnScoreUpdated.Raise(score_);
  comboCount_ = 0;
}

void PointsGame::AddPointsScore(std::int64_t amount) {
  score_ += amount;
  OnScoreUpdated.Raise(score_);
}

void PointsGame::UpdateScore(std::int64_t newScore, ScoreUpdateType updateType) {
  if (updateType == ScoreUpdateType::onlyIfBetter && newScore <= score_) return;
  score_ = newScore;
  OnScoreUpdated.Raise(newScore);
}

void PointsGame::UpdateHiScore(std::int64_t newHiScore, bool saveToStore) {
  // Zero or more means the new value is at least as good as the record, so an equal one is stored
  // again too.
  if (CompareScores(hiScore_, newHiScore) >= 0) {
    // A record is a legal total: a total of 0 or less (or one an earlier build stored) is none.
    const bool legal = IsScoreLegal(newHiScore);
    hiScore_ = legal ? newHiScore : 0;
    if (saveToStore && legal) {
      LeaderboardSync::StoreBest(*this, newHiScore);
    }
  }
  OnHiScoreUpdated.Raise(hiScore_);
}

void PointsGame::CheckGameStatus() {
  GameBlock* block = gameBlock();
  if (!block || !block->cubes.empty()) return;
  LastGameWon() = true;
  totalScore_ = score_ + collectionBonus_;
  // SetScore needs the finished total, and its result is kept before the win is announced.
  SetScoreResultValue(SetScore(totalScore_));
  AnnounceWon();
}

Game::SetScoreResult PointsGame::SetScore(std::int64_t value) {
  SetScoreResult result;
  // Taken before hiScore_ can change. A total equal to the record is legal but no new high score.
  result.previousHighScore = hiScore_;
  if (IsScoreLegal(value)) {
    result.isLegal = true;
    if (hiScore_ < value) {
      hiScore_ = value;
      result.newHighScore = value;
    }
  }
  return result;
}

void PointsGame::PostScore(std::int64_t scoreToPost, std::function<void(bool signedIn)> callback) {
  // The reply uses this, so the game must still exist when it arrives.
  Wiring::Services().PostScore(
      gameType()->leaderboardID(), scoreToPost, [this, callback](bool signedIn) {
        if (signedIn) {
          GameServices& services = Wiring::Services();
          if (services.useAchievements())
            services.PostScore(services.BestCollectionBonusLeaderboardID(), collectionBonus_, {});
          services.DoScoreAchievements(score_);
        }
        if (callback) callback(signedIn);
      });
}
