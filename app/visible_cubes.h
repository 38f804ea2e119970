#pragma once
// Where a player can tap a cube: a point on screen where one of its faces shows and a tap
// would reach it, asked of the pointer system itself, so that the interface over the block and
// the near plane's cut count as they do for a real tap.

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

class Cube;
class GameBlock;

class VisibleCubes {
 public:
  static std::optional<glm::vec2> TapPoint(const Cube& cube);
  static constexpr int kAnyDesign = -1;

  // Two cubes of one design (of `design`, a textureIndex, unless any) that both show, at rest;
  // false when no such pair does.
  static bool FindPair(const GameBlock& block, Cube*& first, Cube*& second,
                       int design = kAnyDesign);
  // Two cubes of different designs that both show; false when no such two do.
  static bool FindMismatch(const GameBlock& block, Cube*& first, Cube*& second);
  // A cube of the design named `design` that shows, or nullptr.
  static Cube* FindDesign(const GameBlock& block, std::string_view design);
  static std::string_view DesignName(const Cube& cube);
};
