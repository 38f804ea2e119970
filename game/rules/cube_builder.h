#pragma once
// The points game whose block builds itself while it is played. The block is laid out as
// usual, then every cube is switched off and queued in build order: the centre cube, then
// shell after shell around it, each shell face by face. A first batch shows at once; later
// batches come at shrinking intervals, and at once when the showing cubes have held no pair for
// a while. A matched pair leaves the view and goes back into the queue near where it was taken
// from, so it comes back later. The pairs removed between two batches earn a batch bonus that
// grows with the batches; the game is won when the queue is empty and the whole block shows.
//
// The build lattice needs a cube-shaped block of an even size of at most 6: any other block
// queues nothing, or not every cube.

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.h"
#include "game/rules/points_game.h"

class CubeBuilder : public PointsGame {
 public:
  enum class Direction { up = 0, down = 1, left = 2, right = 3, forward = 4, back = 5 };

  // A cube that shows, and where in the queue it was taken from.
  struct ActivatedCubesInfo {
    engine::Ref<Cube> cube;
    int originalIndex = 0;

    static const ActivatedCubesInfo* Find(const Cube* cube,
                                          const std::vector<ActivatedCubesInfo>& infos);
  };

  static constexpr int kShells = 4;
  static constexpr int kFirstBatchFront = 18;
  static constexpr int kFirstBatchSpread = 6;
  static constexpr int kBatchFront = 5;
  static constexpr int kBatchSpreadLeast = 5;
  static constexpr int kBatchSpreadMost = 7;
  // How many of the queue's first entries the front part of a batch draws from.
  static constexpr int kFrontChoices = 3;
  static constexpr float kFirstInsertionDelay = 20;
  static constexpr float kBatchAssembleDuration = 1;
  static constexpr int kBatchBonusPerCube = 35;

  // How long the showing cubes may hold no pair before a batch comes at once.
  float pairCheckDelay = 5;

  const std::vector<engine::Ref<Cube>>& inactiveFaceCubes() const { return inactiveFaceCubes_; }
  const std::vector<ActivatedCubesInfo>& activeFaceCubes() const { return activeFaceCubes_; }
  const std::vector<engine::Ref<Cube>>& insertedCubes() const { return insertedCubes_; }
  float nextInsertionTime() const { return nextInsertionTime_; }
  float insertionTimeDelay() const { return insertionTimeDelay_; }
  float nextPairCheckTime() const { return nextPairCheckTime_; }
  int rounds() const { return rounds_; }
  int blocksRemovedThisRound() const { return blocksRemovedThisRound_; }

  void CheckGameStatus() override;
  MatchType CheckForCubeMatch(Cube* cube) override;
  // Holds the batch and pair-check clocks while the game's clock is held (paused, the
  // instructions, a message): a pause brings no batch.
  void Tick() override;
  float SecondsUntilShownChange() const override;

  void AddRoundsScore();
  // Breaks up the matched pair and queues both cubes again.
  void DeactivateMatchingCubes(Cube* selected, Cube* cube);
  // One batch: `count1` cubes from the queue's front, then `count2` from a stretch a little
  // deeper in (CalculateCubesRange).
  void InsertCubes(int count1, int count2, bool DoAssembleAnimation);
  void InsertCube(Cube* cube);
  void DisableActiveCube(Cube* cube);
  // The stretch [low, high) of the queue that a batch's second part draws from: deeper the
  // more cubes show.
  std::pair<int, int> CalculateCubesRange() const;
  void DisableCubes();
  void AddCubeFace(int layer, Direction direction);
  static glm::vec3 GetFaceCentre(Direction direction);
  // Whether two of the showing cubes have one design.
  bool HasPair() const;

 protected:
  void OnGameBlockCreated() override;
  void TakeMatchedPair(GameBlock& block, Cube* selected, Cube* tapped) override;

 private:
  int QueueIndexOf(const Cube* cube) const;

  std::vector<engine::Ref<Cube>> inactiveFaceCubes_;
  std::vector<ActivatedCubesInfo> activeFaceCubes_;
  std::vector<engine::Ref<Cube>> insertedCubes_;
  float nextInsertionTime_ = 0;
  float insertionTimeDelay_ = kFirstInsertionDelay;
  float nextPairCheckTime_ = 0;
  int rounds_ = 0;
  int blocksRemovedThisRound_ = 0;
};
