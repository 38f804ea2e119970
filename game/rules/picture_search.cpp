#include "game/rules/picture_search.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/block/uv_mapper.h"

namespace {

// A chosen cube and the second of a pair attempt; the chosen one appears twice while its own
// second tap is decided.
constexpr std::size_t kMostRevealed = 2;

}  // namespace

PictureSearch::PictureSearch() {
  // Room for the chosen cube tapped twice, so that no tap allocates.
  revealedCubes.reserve(kMostRevealed + 1);
}

void PictureSearch::CreateGame(GameType* type) {
  CancelPendingTurnDown();
  revealedCubes.clear();
  PointsGame::CreateGame(type);
  TurnEveryCubeDown();
}

void PictureSearch::RestartGame() {
  CancelPendingTurnDown();
  revealedCubes.clear();
  PointsGame::RestartGame();
  TurnEveryCubeDown();
}

bool PictureSearch::ValidateCubeClick(Cube* clickedCube) {
  // A wrong pair is on show until its turn-down.
  if (revealedCubes.size() >= kMostRevealed) return false;
  if (!IsFaceUp(*clickedCube)) TurnUp(*clickedCube);
  revealedCubes.emplace_back(clickedCube);
  return true;
}

Game::MatchType PictureSearch::CheckForCubeMatch(Cube* cube) {
  const MatchType result = PointsGame::CheckForCubeMatch(cube);
  if (result == MatchType::unmatchedPair) {
    sameCubesClicked = 0;
    return result;
  }
  revealedCubes.clear();
  if (result == MatchType::sameCube) {
    TurnBack(*cube);
    return result;
  }
  sameCubesClicked = 0;
  return result;
}

void PictureSearch::HandleUnmatchedPair() {
  CancelPendingTurnDown();
  const engine::Ref<PictureSearch> self(this);
  const engine::Ref<Cube> selected(selectedCube());
  const engine::Ref<Cube> tapped(tappedCube());
  // The call holds the game and cubes as Refs: a game or cube gone by then is seen as gone.
  pendingTurnDown_ = engine::Delay::Seconds(kWrongPairShowSeconds, [self, selected, tapped] {
    if (PictureSearch* game = self.Get()) game->EndShownPair(selected, tapped);
  });
}

void PictureSearch::EndShownPair(engine::Ref<Cube> selected, engine::Ref<Cube> tapped) {
  pendingTurnDown_ = {};
  for (Cube* cube : revealedCubes)
    if (cube) TurnDown(*cube);
  revealedCubes.clear();
  EndWrongPair(selected.Get(), tapped.Get());
}

void PictureSearch::Deselect() {
  // Only the player lets a choice go this way (its preview tapped); the rules' own let-gos take
  // the base path.
  if (revealedCubes.size() >= kMostRevealed) {
    AnnounceRefused(nullptr);
    return;
  }
  Cube* chosen = revealedCubes.empty() ? nullptr : revealedCubes.front().Get();
  revealedCubes.clear();
  Game::Deselect();
  if (chosen) TurnBack(*chosen);
}

void PictureSearch::TurnBack(Cube& cube) {
  TurnDown(cube);
  DeductScore(sameCubesClicked);
  sameCubesClicked = std::min(sameCubesClicked + 1, kMostTurnBackPenalty);
}

void PictureSearch::Dispose() {
  CancelPendingTurnDown();
  revealedCubes.clear();
  // The pool's cubes go on to other games, which show their designs.
  if (GameBlock* block = gameBlock())
    for (Cube* cube : block->cubes) ResetCubeMaterial(*cube);
  PointsGame::Dispose();
}

bool PictureSearch::IsFaceUp(const Cube& cube) const {
  const UVMapper* mapper = UVMapper::Instance();
  const auto* renderer = cube.sceneObject().GetComponent<engine::MeshRenderer>();
  return !mapper || !renderer || renderer->sharedMaterial() != mapper->hiddenCubeMaterial();
}

void PictureSearch::TurnEveryCubeDown() {
  GameBlock* block = gameBlock();
  const UVMapper* mapper = UVMapper::Instance();
  if (!block || !mapper) return;
  // They fly in face-down: no turn to show.
  for (Cube* cube : block->cubes) SetCubeMaterial(*cube, mapper->hiddenCubeMaterial());
}

void PictureSearch::TurnUp(Cube& cube) {
  ResetCubeMaterial(cube);
  cube.TurnOver();
}

void PictureSearch::TurnDown(Cube& cube) {
  const UVMapper* mapper = UVMapper::Instance();
  if (!mapper) return;
  SetCubeMaterial(cube, mapper->hiddenCubeMaterial());
  cube.TurnOver();
}

void PictureSearch::CancelPendingTurnDown() {
  pendingTurnDown_.Cancel();
  pendingTurnDown_ = {};
}
