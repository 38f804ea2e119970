/*
 * Runs a points game that hides the block and gives it back to the player in batches.
 * OnGameBlockCreated queues the cubes shell by shell and shows the first batch. InsertCubes moves
 * cubes from the queue to the active list, and a match sends its two cubes back. CheckGameStatus
 * drives the play: it inserts a batch when one is due, brings the next forward when no pair is
 * left, and declares the win when the queue is empty. Tick moves both due times along while the
 * clock is held.
 */
#include "game/rules/cube_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/random/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/game_time.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/common/wiring.h"

namespace {

constexpr float kSamePlace = 1e-5f;
constexpr float kRelativeTolerance = 1e-6f;
// The intervals shrink fast down to this one, slowly below it, and never below the shortest.
constexpr float kSlowShrinkFrom = 2;
constexpr float kFastShrink = 0.5f;
constexpr float kSlowShrink = 0.2f;
constexpr float kShortestInsertionDelay = 0.2f;

// One row of the table: with at most mostShowing cubes active, a pick falls within the span places
// before cap, or before the queue's end if that is nearer.
struct Reach {
  int mostShowing;
  int cap;
  int span;
};
// How deep into the queue a batch's second part reaches, by the cubes showing.
constexpr Reach kReaches[] = {{48, 8, 4}, {100, 20, 10}, {std::numeric_limits<int>::max(), 30, 15}};

// The tolerance grows with the larger value but never falls below 1e-6, so values close to 0 can
// still be equal. At 4 it is 4e-6.
bool Approximately(float a, float b) {
  return std::fabs(a - b) <=
         std::max(kRelativeTolerance * std::max(std::fabs(a), std::fabs(b)), kRelativeTolerance);
}

// The face's centre t has one axis that is not 0; d must lie in that plane and within the layer on
// the other two. For t = (0, 2, 0), d = (1, 2, -2) is on the face and (3, 2, 0) is not.
bool OnFace(const glm::vec3& d, const glm::vec3& t, float layer) {
  if (!Approximately(t.y, 0))
    return Approximately(d.y, t.y) && std::fabs(d.x) <= layer && std::fabs(d.z) <= layer;
  if (!Approximately(t.x, 0))
    return Approximately(d.x, t.x) && std::fabs(d.y) <= layer && std::fabs(d.z) <= layer;
  if (!Approximately(t.z, 0))
    return Approximately(d.z, t.z) && std::fabs(d.x) <= layer && std::fabs(d.y) <= layer;
  return false;
}

}  // namespace

// The result points into the given list, so it is good only until that list changes.
const CubeBuilder::ActivatedCubesInfo* CubeBuilder::ActivatedCubesInfo::Find(
    const Cube* cube, const std::vector<ActivatedCubesInfo>& infos) {
  for (const ActivatedCubesInfo& info : infos)
    if (info.cube == cube) return &info;
  return nullptr;
}

void CubeBuilder::OnGameBlockCreated() {
  rounds_ = 0;
  blocksRemovedThisRound_ = 0;
  nextInsertionTime_ = std::numeric_limits<float>::max();
  insertionTimeDelay_ = kFirstInsertionDelay;
  nextPairCheckTime_ = engine::Time::time() + pairCheckDelay;
  inactiveFaceCubes_.clear();
  activeFaceCubes_.clear();
  insertedCubes_.clear();
  // Room for every cube up front, so that no batch and no match allocates in play.
  if (GameBlock* block = gameBlock()) {
    inactiveFaceCubes_.reserve(block->cubes.size());
    activeFaceCubes_.reserve(block->cubes.size());
    insertedCubes_.reserve(block->cubes.size());
  }
  DisableCubes();
  // Working outwards puts the middle of the block at the front of the queue, so it tends to appear
  // first. kShells has to reach the block's outermost cubes: one beyond the last shell would never
  // be queued, and so never shown.
  for (int layer = 0; layer < kShells; ++layer)
    for (const Direction direction : {Direction::up, Direction::down, Direction::left,
                                      Direction::right, Direction::forward, Direction::back})
      AddCubeFace(layer, direction);
  InsertCubes(kFirstBatchFront, kFirstBatchSpread, false);
}

void CubeBuilder::DisableCubes() {
  if (GameBlock* block = gameBlock())
    for (Cube* cube : block->cubes) cube->sceneObject().SetActive(false);
}

glm::vec3 CubeBuilder::GetFaceCentre(Direction direction) {
  switch (direction) {
    case Direction::up:
      return {0, 1, 0};
    case Direction::down:
      return {0, -1, 0};
    case Direction::left:
      return {-1, 0, 0};
    case Direction::right:
      return {1, 0, 0};
    case Direction::forward:
      return {0, 0, 1};
    case Direction::back:
      return {0, 0, -1};
  }
  return glm::vec3(0.0f);
}

void CubeBuilder::AddCubeFace(int layer, Direction direction) {
  GameBlock* block = gameBlock();
  if (!block) return;
  const float l = static_cast<float>(layer);
  // At layer 0 this is zero and OnFace would refuse every cube, so the centre has its own test
  // below.
  const glm::vec3 t = GetFaceCentre(direction) * l;
  for (Cube* cube : block->cubes) {
    const glm::vec3 d = cube->transform().localPosition() - GameBlock::CUBE_OFFSET;
    const bool qualifies =
        (layer == 0 && glm::length(d) < kSamePlace) || (layer != 0 && OnFace(d, t, l));
    // Cubes on edges and corners lie on two or three faces of a shell, and the centre comes up for
    // all six directions; the search queues each once.
    if (qualifies && QueueIndexOf(cube) < 0) inactiveFaceCubes_.emplace_back(cube);
  }
}

int CubeBuilder::QueueIndexOf(const Cube* cube) const {
  const auto found = std::find(inactiveFaceCubes_.begin(), inactiveFaceCubes_.end(), cube);
  return found == inactiveFaceCubes_.end() ? -1
                                           : static_cast<int>(found - inactiveFaceCubes_.begin());
}

// The first count1 picks come from the front of the queue and the next count2 from deeper in it.
// Both stop early when the queue runs out.
void CubeBuilder::InsertCubes(int count1, int count2, bool DoAssembleAnimation) {
  insertedCubes_.clear();
  for (int i = 0; i < count1 && !inactiveFaceCubes_.empty(); ++i) {
    const int choices = std::min(kFrontChoices, static_cast<int>(inactiveFaceCubes_.size()));
    InsertCube(inactiveFaceCubes_[static_cast<std::size_t>(engine::Random::Range(0, choices))]);
  }
  for (int i = 0; i < count2 && !inactiveFaceCubes_.empty(); ++i) {
    // Worked out anew for each pick, as every pick shortens the queue and lengthens the active
    // list.
    const auto [low, high] = CalculateCubesRange();
    InsertCube(inactiveFaceCubes_[static_cast<std::size_t>(engine::Random::Range(low, high))]);
  }
  for (Cube* cube : insertedCubes_) {
    cube->sceneObject().SetActive(true);
    if (DoAssembleAnimation)
      cube->DoAssembleAnimation(kBatchAssembleDuration, engine::Ease::OutBounce);
  }
  const float now = engine::Time::time();
  // This wait uses the delay as it stands; the shrinking below first counts for the batch after.
  nextInsertionTime_ = now + insertionTimeDelay_;
  // From 3 the delay goes to 2.5, 2 and then 1.8, as 2 itself already takes the slow step.
  insertionTimeDelay_ -= insertionTimeDelay_ > kSlowShrinkFrom ? kFastShrink : kSlowShrink;
  insertionTimeDelay_ = std::max(insertionTimeDelay_, kShortestInsertionDelay);
  nextPairCheckTime_ = now + pairCheckDelay;
}

void CubeBuilder::InsertCube(Cube* cube) {
  const int index = QueueIndexOf(cube);
  if (index < 0) return;
  inactiveFaceCubes_.erase(inactiveFaceCubes_.begin() + index);
  // The place is kept for the cube's way back, as it was at this moment.
  activeFaceCubes_.push_back({cube, index});
  insertedCubes_.emplace_back(cube);
}

std::pair<int, int> CubeBuilder::CalculateCubesRange() const {
  const int showing = static_cast<int>(activeFaceCubes_.size());
  const int queued = static_cast<int>(inactiveFaceCubes_.size());
  // The last row's limit is the largest int, so the walk ends inside the table.
  const Reach* reach = &kReaches[0];
  while (showing > reach->mostShowing) ++reach;
  // With 60 active and 50 queued, the second row gives places 10 to 19; with only 12 queued,
  // places 2 to 11.
  const int high = std::min(reach->cap, queued);
  return {std::max(0, high - reach->span), high};
}

Game::MatchType CubeBuilder::CheckForCubeMatch(Cube* cube) {
  const MatchType result = PointsGame::CheckForCubeMatch(cube);
  if (result == MatchType::matchedPair) {
    // A match puts the check for a remaining pair off by a full delay.
    nextPairCheckTime_ = engine::Time::time() + pairCheckDelay;
    blocksRemovedThisRound_ += 2;
  }
  return result;
}

// Matched cubes are not lost to the block: they return to the queue and must be placed again, so
// each match moves the win further off.
void CubeBuilder::TakeMatchedPair(GameBlock& block, Cube* selected, Cube* tapped) {
  block.Deselect();
  DeactivateMatchingCubes(selected, tapped);
}

// Both cubes disintegrate while they are still shown, before either is switched off. selected may
// be null, cube may not.
void CubeBuilder::DeactivateMatchingCubes(Cube* selected, Cube* cube) {
  if (selected) selected->Disintegrate();
  cube->Disintegrate();
  DisableActiveCube(cube);
  if (selected) DisableActiveCube(selected);
}

void CubeBuilder::DisableActiveCube(Cube* cube) {
  const auto found =
      std::find_if(activeFaceCubes_.begin(), activeFaceCubes_.end(),
                   [cube](const ActivatedCubesInfo& info) { return info.cube == cube; });
  if (found == activeFaceCubes_.end()) return;
  // The queue may be shorter than when the cube left it: one taken from place 15 goes to the end,
  // at 9, when 9 are left.
  const int index = std::min(found->originalIndex, static_cast<int>(inactiveFaceCubes_.size()));
  // The erase makes found invalid, so its index has to be read first.
  activeFaceCubes_.erase(found);
  inactiveFaceCubes_.insert(inactiveFaceCubes_.begin() + index, engine::Ref<Cube>(cube));
  // A cube matched while it still flies in rests at its place when it is shown again, which is
  // where its next flight ends.
  cube->StopPulse();
  engine::Tweens::Kill(&cube->transform(), true);
  cube->sceneObject().SetActive(false);
}

// Judges by design alone: a pair counts even if other cubes cover it.
bool CubeBuilder::HasPair() const {
  for (std::size_t i = 0; i < activeFaceCubes_.size(); ++i) {
    const Cube* first = activeFaceCubes_[i].cube;
    if (!first) continue;
    const int design = first->textureIndex();
    for (std::size_t j = i + 1; j < activeFaceCubes_.size(); ++j) {
      const Cube* second = activeFaceCubes_[j].cube;
      if (second && second->textureIndex() == design) return true;
    }
  }
  return false;
}

void CubeBuilder::AddRoundsScore() {
  // Matching two pairs in round 3 gives 3 * 4 = 12 times the bonus per cube. The cast makes the
  // whole product 64 bits wide.
  AddPointsScore(static_cast<std::int64_t>(rounds_) * blocksRemovedThisRound_ * kBatchBonusPerCube);
  blocksRemovedThisRound_ = 0;
}

// Both times move on by as much as the clock does, so a batch 4 seconds away is still 4 seconds
// away after the hold.
void CubeBuilder::Tick() {
  if (!Wiring::ClockHeld()) return;
  const float held = engine::Time::deltaTime();
  nextInsertionTime_ += held;
  nextPairCheckTime_ += held;
}

float CubeBuilder::SecondsUntilShownChange() const {
  if (!gameBlock() || !Wiring::GameInProgress() || Wiring::ClockHeld()) return kNoShownChange;
  // The next batch, or the check that finds no pair left and brings it forward.
  const float due = std::min(nextInsertionTime_, nextPairCheckTime_) - engine::Time::time();
  // A time already past gives 0, not a negative wait.
  return std::max(due, 0.0f);
}

void CubeBuilder::CheckGameStatus() {
  if (!gameBlock()) return;
  const float now = engine::Time::time();
  if (now >= nextInsertionTime_) {
    InsertCubes(kBatchFront, engine::Random::Range(kBatchSpreadLeast, kBatchSpreadMost + 1), true);
    // Scored before the round is counted, so matches made before the first timed batch are
    // multiplied by 0.
    AddRoundsScore();
    ++rounds_;
  }
  if (now >= nextPairCheckTime_) {
    // The test for a due batch has already been made in this call, so the batch goes in at the
    // next one.
    if (!HasPair()) nextInsertionTime_ = now;
    nextPairCheckTime_ = now + pairCheckDelay;
  }
  if (!inactiveFaceCubes_.empty()) return;
  // The block can be completed by a batch while a cube is chosen: the choice ends with the play.
  if (selectedCube()) Deselect();
  LastGameWon() = true;
  // The total has to be set before SetScore, which reads it back, and the result before the win is
  // announced.
  SetTotalScore(score() + collectionBonus());
  SetScoreResultValue(SetScore(totalScore()));
  AnnounceWon();
}
