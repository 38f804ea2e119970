#include "game/player/cube_builder_play.h"

#include "engine/time/game_time.h"
#include "game/player/player.h"
#include "game/rules/cube_builder.h"
#include "game/screens/ui_manager.h"

bool CubeBuilderPlay::InPlay() const {
  return UIManager::GetState() == UIManager::State::gameInProgress;
}

void CubeBuilderPlay::NoteBatch() {
  if (game_.rounds() == roundsSeen_) return;
  roundsSeen_ = game_.rounds();
  landedAt_ = engine::Time::time() + CubeBuilder::kBatchAssembleDuration;
  turnsSinceBatch_ = 0;
}

Play CubeBuilderPlay::PlayToEnd(Tally& tally, float maxSeconds) {
  const float until = engine::Time::time() + maxSeconds;
  while (InPlay() && engine::Time::time() < until) co_await PlayOnce(tally);
  tally.ended = !InPlay();
  co_return tally.ended || player_.Fail("the game did not end in time");
}

Play CubeBuilderPlay::PlayToEnd(float maxSeconds) {
  Tally tally;
  co_return co_await PlayToEnd(tally, maxSeconds);
}

Play CubeBuilderPlay::PlayOnce(Tally& tally) {
  NoteBatch();
  if (engine::Time::time() < landedAt_) {
    co_await WaitForLanding();
    co_return false;
  }
  // With no two showing cubes of one design there is nothing to look for: the next batch comes
  // soon (the game's own check brings it).
  if (!game_.HasPair()) {
    co_await WaitForBatch();
    ++tally.waits;
    co_return false;
  }
  Cube* first = nullptr;
  Cube* second = nullptr;
  if (player_.FindVisiblePair(first, second)) {
    if (!co_await player_.Tap(*first)) co_return false;
    // A cube chosen whose twin cannot be reached is let go again, as a player would.
    if (!co_await player_.Tap(*second)) {
      co_await player_.Tap(*first);
      co_return false;
    }
    ++tally.pairsTapped;
    co_return true;
  }
  if (turnsSinceBatch_ < kTurnsBeforeWaiting) {
    co_await player_.TurnBlock();
    ++turnsSinceBatch_;
    ++tally.turns;
    co_return false;
  }
  co_await WaitForBatch();
  ++tally.waits;
  co_return false;
}

Play CubeBuilderPlay::WaitForLanding() {
  while (InPlay() && engine::Time::time() < landedAt_) {
    co_await player_.hand().Watch();
    NoteBatch();
  }
  co_return true;
}

Play CubeBuilderPlay::WaitForBatch() {
  const int rounds = game_.rounds();
  while (InPlay() && game_.rounds() == rounds) co_await player_.hand().Watch();
  co_return true;
}
