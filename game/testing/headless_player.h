#pragma once
// Plays the current game the way a person would, through the pointer: it looks for two cubes
// of one design that it can see (the ray under each cube's centre hits that cube first) and
// taps them; when no visible pair is left it turns the block with a drag.

#include <tuple>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class HeadlessWorld;
}
class Cube;
class GameBlock;

class HeadlessPlayer {
 public:
  explicit HeadlessPlayer(engine::HeadlessWorld& world) : world_(world) {}

  static constexpr int kAnyDesign = -1;

  // Taps the next visible pair; false when no visible pair was found, even after turning.
  bool TapNextPair() { return TapNextPairOf(kAnyDesign); }
  // The same for pairs of one design (a textureIndex) only, for a variant that takes no other.
  bool TapNextPairOf(int design);
  // Taps one cube where a player would; false when it is hidden or off screen.
  bool Tap(Cube& cube);
  // Drags across the screen to turn the block.
  void TurnBlock();
  // The block's cubes a player could tap now (a face shows with nothing in front of it), in
  // the block's order.
  const std::vector<Cube*>& VisibleCubes();

  // Keeps tapping pairs until the block is empty or `maxPairs` were tapped; the number tapped.
  int ClearBlock(int maxPairs = 10000);

  // Two cubes of one design that both show as the block stands, without turning it. A cube
  // switched off (not shown yet) neither hides another nor can be tapped. Of `design` (a
  // textureIndex) only, unless any.
  bool FindVisiblePair(Cube*& first, Cube*& second, int design = kAnyDesign);

 private:
  // Places of the block's grid, in half units so that even and odd blocks both land on it.
  using GridKey = std::tuple<int, int, int>;
  static GridKey Key(const glm::vec3& localPosition);
  // Notes the places of the block's shown cubes, for the faces that neighbours hide.
  void NoteOccupiedPlaces(const GameBlock& block);

  // A point of the screen where a face of the cube shows with nothing in front of it.
  bool VisibleTapPoint(Cube& cube, glm::vec2& point);

  engine::HeadlessWorld& world_;
  std::vector<Cube*> visible_;
  std::vector<Cube*> shown_;
  // Sorted: looked up many times for each search, rebuilt once.
  std::vector<GridKey> occupied_;
  unsigned turns_ = 0;
};
