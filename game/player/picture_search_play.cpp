#include "game/player/picture_search_play.h"

#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/player/player.h"
#include "game/rules/picture_search.h"

namespace {

// Far more than a wrong pair shows for; a turn-down that never comes ends the wait all the same.
constexpr float kLongestShow = 5 * PictureSearch::kWrongPairShowSeconds;

}  // namespace

PictureSearch* PictureSearchPlay::CurrentGame() {
  return dynamic_cast<PictureSearch*>(Game::current());
}

Play PictureSearchPlay::TurnUp(Cube& cube) {
  if (!co_await player_.Tap(cube)) co_return false;
  // A person watches the cube turn before looking for the next one.
  co_await player_.WatchFor(Cube::kTurnDuration);
  const PictureSearch* game = CurrentGame();
  // What the player sees once it shows; a refused tap shows nothing new.
  if (game && game->IsFaceUp(cube)) seen_[&cube] = cube.textureIndex();
  co_return true;
}

Cube* PictureSearchPlay::UnseenVisible(const Cubes& visible, const Cube* except) const {
  for (Cube* cube : visible)
    if (cube != except && !seen_.contains(cube)) return cube;
  return nullptr;
}

Cube* PictureSearchPlay::RememberedVisible(const Cubes& visible, int design,
                                           const Cube* except) const {
  for (Cube* cube : visible) {
    if (cube == except) continue;
    const auto found = seen_.find(cube);
    if (found != seen_.end() && found->second == design) return cube;
  }
  return nullptr;
}

bool PictureSearchPlay::RememberedPair(const Cubes& visible, Cube*& first, Cube*& second) const {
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

Play PictureSearchPlay::WaitOutShownPair() {
  const int patience = static_cast<int>(kLongestShow / player_.frameTime());
  for (int frame = 0; frame < patience; ++frame) {
    const PictureSearch* game = CurrentGame();
    if (!game || game->revealedCubes.empty()) co_return true;
    co_await player_.hand().Watch();
  }
  co_return true;
}

Play PictureSearchPlay::PlayTurn() {
  Cube* first = nullptr;
  const auto somethingToTurnUp = [&] {
    const Cubes& visible = player_.VisibleCubes();
    Cube* twin = nullptr;
    if (!RememberedPair(visible, first, twin)) first = UnseenVisible(visible, nullptr);
    return first != nullptr;
  };
  if (!co_await player_.LookAround(somethingToTurnUp))
    co_return player_.Fail("nothing to turn up shows");
  if (!co_await TurnUp(*first)) co_return false;
  const int design = seen_[first];
  // Looked at again: the chosen cube pulses and may now cover a neighbour.
  const Cubes& visible = player_.VisibleCubes();
  Cube* second = RememberedVisible(visible, design, first);
  if (!second) second = UnseenVisible(visible, first);
  // Nothing else to try from here: it turns the cube back down, which costs the least.
  if (!second) co_return co_await player_.Tap(*first);
  if (!co_await TurnUp(*second)) co_return false;
  if (seen_[second] == design) {
    seen_.erase(first);
    seen_.erase(second);
    ++pairsCleared_;
    co_return true;
  }
  ++wrongPairs_;
  if (waitsOutWrongPairs) co_await WaitOutShownPair();
  co_return true;
}
