#include "game/testing/cube_builder_player.h"

#include "engine/backend/headless/headless_world.h"
#include "engine/time/game_time.h"
#include "game/rules/cube_builder.h"
#include "game/screens/ui_manager.h"

bool CubeBuilderPlayer::InPlay() const {
  return UIManager::GetState() == UIManager::State::gameInProgress;
}

CubeBuilderPlayer::Play CubeBuilderPlayer::PlayToEnd(float maxSeconds) {
  Play play;
  const float until = engine::Time::time() + maxSeconds;
  while (InPlay() && engine::Time::time() < until) PlayOnce(play);
  play.ended = !InPlay();
  return play;
}

bool CubeBuilderPlayer::PlayOnce(Play& play) {
  if (game_.rounds() != roundsSeen_) {
    roundsSeen_ = game_.rounds();
    landedAt_ = engine::Time::time() + CubeBuilder::kBatchAssembleDuration;
    turnsSinceBatch_ = 0;
  }
  if (engine::Time::time() < landedAt_) {
    WaitForLanding();
    return false;
  }
  // With no two showing cubes of one design there is nothing to look for: the next batch comes
  // soon (the game's own check brings it).
  if (!game_.HasPair()) {
    WaitForBatch();
    ++play.waits;
    return false;
  }
  Cube* first = nullptr;
  Cube* second = nullptr;
  if (hand_.FindVisiblePair(first, second)) {
    if (!hand_.Tap(*first)) return false;
    // A cube chosen whose twin cannot be reached is let go again, as a player would.
    if (!hand_.Tap(*second)) {
      hand_.Tap(*first);
      return false;
    }
    ++play.pairsTapped;
    return true;
  }
  if (turnsSinceBatch_ < kTurnsBeforeWaiting) {
    hand_.TurnBlock();
    ++turnsSinceBatch_;
    ++play.turns;
    return false;
  }
  WaitForBatch();
  ++play.waits;
  return false;
}

void CubeBuilderPlayer::WaitForLanding() {
  while (InPlay() && engine::Time::time() < landedAt_) {
    Watch();
    if (game_.rounds() != roundsSeen_) {
      roundsSeen_ = game_.rounds();
      landedAt_ = engine::Time::time() + CubeBuilder::kBatchAssembleDuration;
      turnsSinceBatch_ = 0;
    }
  }
}

void CubeBuilderPlayer::WaitForBatch() {
  const int rounds = game_.rounds();
  while (InPlay() && game_.rounds() == rounds) Watch();
}

void CubeBuilderPlayer::Watch() {
  if (watchOneFrame)
    watchOneFrame();
  else
    world_.Step();
}
