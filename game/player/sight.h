#pragma once
// What a player can tap: a cube shows where one of its faces is turned towards the eye, on
// screen, with no neighbour against it, and a tap at that face's spot reaches the cube. The
// last of these is the one thing that differs with where the game runs, so it is given: the
// headless tests cast the ray a tap casts, the window asks its pointer input what a press there
// would take (the interface over the block included).

#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

class Cube;
class GameBlock;

class Sight {
 public:
  // Whether a tap at the screen point reaches the cube first.
  using Reaches = bool (*)(const Cube& cube, glm::vec2 point);
  static constexpr int kAnyDesign = -1;

  explicit Sight(Reaches reaches) : reaches_(reaches) {}

  // Notes where the block's shown cubes stand, for the faces neighbours hide; the looks below
  // judge by the last note.
  void Note(const GameBlock& block);

  // A point where a tap would reach the cube (a face of it shows with nothing in front), or
  // nothing when it is hidden, off screen or switched off.
  std::optional<glm::vec2> TapPoint(const Cube& cube) const;

  // After a fresh note: the block's cubes a player could tap now, in the block's order.
  const std::vector<Cube*>& VisibleCubes(const GameBlock& block);
  // Two cubes of one design (a textureIndex, unless any) that both show, at rest.
  bool FindPair(const GameBlock& block, Cube*& first, Cube*& second, int design = kAnyDesign);
  // Two cubes of different designs that both show.
  bool FindMismatch(const GameBlock& block, Cube*& first, Cube*& second);
  // A cube of the design named `design` that shows, or nullptr.
  Cube* FindDesign(const GameBlock& block, std::string_view design);

  static std::string_view DesignName(const Cube& cube);

 private:
  // Places of the block's grid, in half units so that even and odd blocks both land on it.
  using GridKey = std::tuple<int, int, int>;
  static GridKey Key(const glm::vec3& localPosition);

  Reaches reaches_;
  // Sorted: looked up many times for each search, noted once.
  std::vector<GridKey> occupied_;
  std::vector<Cube*> seen_;
};
