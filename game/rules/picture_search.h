#pragma once
// The points game played face-down, like a memory game: every cube shows the same hidden look
// and shows its design only while the player has it turned up. The player turns up one cube,
// then a second: a pair is removed and scored as usual; a wrong pair stays up for a second,
// costs the usual points and turns down again, and until then every tap is refused. Turning the
// chosen cube down again (tapping it twice, or tapping its preview) costs a penalty that grows
// by one each time up to kMostTurnBackPenalty and starts again from nothing after any pair.
//
// Its block (PictureSearchGameBlock) holds only three designs of each of three families, so the
// pool keeps more pairs of each design.

#include <vector>

#include "engine/scene/object.h"
#include "engine/tasks/delay.h"
#include "game/rules/points_game.h"

class PictureSearch : public PointsGame {
 public:
  static constexpr int kPoolPairsPerDesign = 40;
  static constexpr float kWrongPairShowSeconds = 1;
  static constexpr int kMostTurnBackPenalty = 25;

  PictureSearch();

  // The cubes turned up and not yet resolved: one chosen, or a wrong pair on show.
  std::vector<engine::Ref<Cube>> revealedCubes;
  // What the next turn-back costs.
  int sameCubesClicked = 0;

  int poolElementCount() const override { return kPoolPairsPerDesign; }
  void CreateGame(GameType* type) override;
  void RestartGame() override;
  bool ValidateCubeClick(Cube* clickedCube) override;
  MatchType CheckForCubeMatch(Cube* cube) override;
  void HandleUnmatchedPair() override;
  void Deselect() override;
  void Dispose() override;

  // Whether the cube shows its design now.
  bool IsFaceUp(const Cube& cube) const;

 private:
  void TurnEveryCubeDown();
  void TurnUp(Cube& cube);
  void TurnDown(Cube& cube);
  // The chosen cube turned down without a pair: it costs the growing penalty.
  void TurnBack(Cube& cube);
  // The wrong pair on show goes down, and the choice ends as any wrong pair's does.
  void EndShownPair(engine::Ref<Cube> selected, engine::Ref<Cube> tapped);
  // A wrong pair's turn-down belongs to the play it was made in.
  void CancelPendingTurnDown();

  engine::DelayHandle pendingTurnDown_;
};
