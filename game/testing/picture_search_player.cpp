#include "game/testing/picture_search_player.h"

#include "engine/backend/headless/headless_world.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/rules/picture_search.h"

namespace {

constexpr int kTurnAttempts = 24;
// Far more than a wrong pair shows for; a turn-down that never comes ends the wait all the same.
constexpr float kLongestShow = 5 * PictureSearch::kWrongPairShowSeconds;

}  // namespace

PictureSearch* PictureSearchPlayer::CurrentGame() {
  return dynamic_cast<PictureSearch*>(Game::current());
}

bool PictureSearchPlayer::TurnUp(Cube& cube) {
  if (!eyes_.Tap(cube)) return false;
  // A person watches the cube turn before looking for the next one.
  world_.RunFor(Cube::kTurnDuration);
  const PictureSearch* game = CurrentGame();
  // What the player sees once it shows; a refused tap shows nothing new.
  if (game && game->IsFaceUp(cube)) seen_[&cube] = cube.textureIndex();
  return true;
}

Cube* PictureSearchPlayer::UnseenVisible(const Cubes& visible, const Cube* except) const {
  for (Cube* cube : visible)
    if (cube != except && !seen_.contains(cube)) return cube;
  return nullptr;
}

Cube* PictureSearchPlayer::RememberedVisible(const Cubes& visible, int design,
                                             const Cube* except) const {
  for (Cube* cube : visible) {
    if (cube == except) continue;
    const auto found = seen_.find(cube);
    if (found != seen_.end() && found->second == design) return cube;
  }
  return nullptr;
}

bool PictureSearchPlayer::RememberedPair(const Cubes& visible, Cube*& first, Cube*& second) const {
  for (Cube* cube : visible) {
    const auto found = seen_.find(cube);
    if (found == seen_.end()) continue;
    if (Cube* twin = RememberedVisible(visible, found->second, cube)) {
      first = cube;
      second = twin;
      return true;
    }
  }
  return false;
}

void PictureSearchPlayer::WaitOutShownPair() {
  const int patience = static_cast<int>(kLongestShow / world_.frameTime());
  for (int frame = 0; frame < patience; ++frame) {
    const PictureSearch* game = CurrentGame();
    if (!game || game->revealedCubes.empty()) return;
    world_.Step();
  }
}

bool PictureSearchPlayer::PlayTurn() {
  Cube* first = nullptr;
  for (int attempt = 0;; ++attempt) {
    const Cubes& visible = eyes_.VisibleCubes();
    Cube* twin = nullptr;
    if (!RememberedPair(visible, first, twin)) first = UnseenVisible(visible, nullptr);
    if (first) break;
    if (attempt == kTurnAttempts) return false;
    eyes_.TurnBlock();
  }
  if (!TurnUp(*first)) return false;
  const int design = seen_[first];
  // Looked at again: the chosen cube pulses and may now cover a neighbour.
  const Cubes& visible = eyes_.VisibleCubes();
  Cube* second = RememberedVisible(visible, design, first);
  if (!second) second = UnseenVisible(visible, first);
  // Nothing else to try from here: it turns the cube back down, which costs the least.
  if (!second) return eyes_.Tap(*first);
  if (!TurnUp(*second)) return false;
  if (seen_[second] == design) {
    seen_.erase(first);
    seen_.erase(second);
    ++pairsCleared_;
    return true;
  }
  ++wrongPairs_;
  if (waitsOutWrongPairs) WaitOutShownPair();
  return true;
}

int PictureSearchPlayer::ClearBlock(int maxTurns) {
  int turns = 0;
  while (turns < maxTurns) {
    const PictureSearch* game = CurrentGame();
    const GameBlock* block = game ? game->gameBlock() : nullptr;
    if (!block || block->cubes.empty()) break;
    if (!PlayTurn()) break;
    ++turns;
  }
  return turns;
}
