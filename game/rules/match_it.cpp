#include "game/rules/match_it.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/random/random.h"
#include "engine/tasks/task.h"
#include "engine/time/game_time.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/common/sound_effect_names.h"
#include "game/common/wiring.h"
#include "game/rules/game_type.h"
#include "game/rules/match_it_pass_control.h"

namespace {

// Runs on the game's block, so it ends with the game; the game is asked after for each frame.
// The display comes with the in-game screen, which a first play's instructions (or a message)
// keep down for as long as the player reads: only the time in play, when the bar drains too,
// counts towards the wait.
engine::Task ChooseFirstTargetOnceDisplayed(engine::Ref<Game> game) {
  float waited = 0;
  bool timedOut = false;
  while (game && !Wiring::GameTypeDisplaysRegistered(game->gameType())) {
    co_await engine::NextFrame();
    if (Wiring::GameInProgress() && !Wiring::MessageShowing()) waited += engine::Time::deltaTime();
    if (waited > MatchIt::kDisplayTimeout) {
      engine::Log::Error("DBug: RegisteredUI didn't match game type within timeout period.");
      timedOut = true;
    }
  }
  // A display that came late shows no target until a tap or the first run-out draws one.
  if (!game || timedOut) co_return;
  auto* matchIt = static_cast<MatchIt*>(game.Get());
  for (int attempt = 0; attempt < MatchIt::kFirstTargetAttempts && !matchIt->cubeToMatch();
       ++attempt)
    matchIt->SelectCubeToMatch();
  if (!matchIt->cubeToMatch()) engine::Log::Error("Failed to select a cube to match");
}

bool Selected(const GameBlock& block, const Cube* cube) {
  return std::find(block.selectedCubes.begin(), block.selectedCubes.end(), cube) !=
         block.selectedCubes.end();
}

}  // namespace

MatchIt::MatchIt() {
  passClicks_ = MatchItPassControl::ButtonClicked.Add(
      [this](MatchItPassControl* button) { MatchItPassButton_ButtonClicked(button); });
}

MatchIt::~MatchIt() = default;

void MatchIt::Dispose() {
  // The listener captures this, so it is dropped first and a disposed game hears no more passes.
  passClicks_.Reset();
  PointsGame::Dispose();
}

void MatchIt::SetRemainingPasses(int passes) {
  remainingPasses_ = passes;
  TimerBarPassesUpdated.Raise(remainingPasses_);
}

void MatchIt::InitGameState() {
  PointsGame::InitGameState();
  timerFillAmount = kFullBar;
  const GameType* type = gameType();
  SetRemainingPasses(type && type->isFixed ? kFixedRotationPasses : kPasses);
  // The next draw adds a step, giving 0.063, at which a full bar lasts about 15.9 seconds.
  timerSpeed = kStartTimerSpeed;
}

void MatchIt::CreateGame(GameType* type) {
  PointsGame::CreateGame(type);
  GameBlock* block = gameBlock();
  if (!block) return;
  block->StartTask(ChooseFirstTargetOnceDisplayed(engine::Ref<Game>(this)));
}

void MatchIt::RestartGame() {
  PointsGame::RestartGame();
  SelectCubeToMatch();
}

void MatchIt::SelectCubeToMatch() {
  GameBlock* block = gameBlock();
  // With fewer than two cubes the old target stands, no event is raised and the speed is
  // unchanged.
  if (!block || block->cubes.size() < 2) return;
  prevCubeToMatch_ = cubeToMatch_;
  const Cube* previous = prevCubeToMatch_.Get();
  const int count = static_cast<int>(block->cubes.size());
  // When the draws run out, as on a block of one design only, the last one stands even if it
  // repeats.
  for (int draw = 0; draw < kTargetDraws; ++draw) {
    cubeToMatch_ = block->cubes[static_cast<std::size_t>(engine::Random::Range(0, count))].Get();
    if (!previous || cubeToMatch_->textureIndex() != previous->textureIndex()) break;
  }
  CubeToMatchSelected.Raise(cubeToMatch_.Get());
  timerSpeed += kTimerSpeedStep;
}

void MatchIt::Tick() {
  if (!Wiring::GameInProgress() || Wiring::MessageShowing()) return;
  timerFillAmount -= timerSpeed * engine::Time::deltaTime();
  TimerBarFillUpdated.Raise(timerFillAmount);
  const GameBlock* block = gameBlock();
  if (block && !block->cubes.empty() && timerFillAmount <= 0) {
    FailedToMatch(false);
    SelectCubeToMatch();
    timerFillAmount = kFullBar;
  }
}

float MatchIt::SecondsUntilShownChange() const {
  // The bar drains in every frame the game is in play.
  const bool draining = gameBlock() && Wiring::GameInProgress() && !Wiring::MessageShowing();
  return draining ? 0.0f : kNoShownChange;
}

bool MatchIt::ValidateCubeClick(Cube* clickedCube) {
  // A tap with no target draws one first and is then judged against it; any cube of its design
  // passes, not just the target cube.
  if (!cubeToMatch()) {
    engine::Log::Error("cubeToMatch is NULL, going to try selecting it again");
    SelectCubeToMatch();
  }
  const Cube* target = cubeToMatch();
  return target && clickedCube->textureIndex() == target->textureIndex();
}

Game::MatchType MatchIt::CheckForCubeMatch(Cube* cube) {
  // The base check runs first, so any scoring inside it still sees the bar as it stood before the
  // refill.
  const MatchType result = PointsGame::CheckForCubeMatch(cube);
  if (result == MatchType::matchedPair) {
    SelectCubeToMatch();
    timerFillAmount = kFullBar;
  }
  return result;
}

void MatchIt::AddCubeScore(Cube* cube) {
  // A pair matched in the frame the bar emptied scores nothing.
  if (timerFillAmount <= 0) return;
  const std::int64_t before = score();
  PointsGame::AddCubeScore(cube);
  // With a base gain of 100 and half a bar, the bonus is 100 * (0.5 * 4) = 200, making 300 in all.
  const std::int64_t gained = std::max<std::int64_t>(0, score() - before);
  AddPointsScore(
      static_cast<std::int64_t>(static_cast<float>(gained) * (timerFillAmount * kTimeBonusFactor)));
}

void MatchIt::FailedToMatch(bool IsFreePass) {
  GameBlock* block = gameBlock();
  if (!block) return;
  const Cube* target = cubeToMatch();
  if (!target) {
    engine::Log::Error("cubeToMatch is NULL, clearing any selected cubes");
    Deselect();
    return;
  }
  // The player's chosen cube (always of the target's design) goes with the pair; the game's
  // choice ends first, so that the preview goes, and the block shows it chosen again.
  Cube* chosen = selectedCube();
  if (chosen) {
    Deselect();
    if (chosen->textureIndex() == target->textureIndex()) block->AddSelectedCube(chosen);
  }
  for (Cube* cube : block->cubes)
    if (cube->textureIndex() == target->textureIndex() && !Selected(*block, cube))
      block->AddSelectedCube(cube);
  if (block->selectedCubes.size() < 2) {
    engine::Log::Error("The block holds no pair of the design to match; nothing is removed");
    block->Deselect();
    return;
  }
  block->RemoveSpecificCubes(block->selectedCubes[0].Get(), block->selectedCubes[1].Get());
  if (IsFreePass) {
    Wiring::PlaySound(SoundEffectNames::CubesMatchSFX, 1);
    return;
  }
  const std::int64_t penalty = std::max<std::int64_t>(0, score() / kMissPenaltyDivisor);
  AddPointsScore(-penalty);
  OnMissedIt.Raise();
}

void MatchIt::MatchItPassButton_ButtonClicked(MatchItPassControl* button) {
  if (!gameBlock()) return;
  FailedToMatch(true);
  SelectCubeToMatch();
  SetRemainingPasses(remainingPasses_ - 1);
  timerFillAmount = kFullBar;
  // Starting from five passes, the fifth press reaches 0 and turns the control off.
  if (remainingPasses_ <= 0 && button) button->SetInteractable(false);
}
