#pragma once
// The block being played. It lays out its positions (a solid cube or points on a sphere), lends
// pairs from the pool and places them, assembles and zooms, shows the chosen cube pulsing and a
// wrong pair shaking, and breaks a matched pair up and gives it back. It decides nothing: its cubes
// report their taps, the game decides and the game's announcements reach these operations (the
// block knows no game; the game hooks them to its announcements).
//
// The cubes sit under `cubesHolder`, which the rotation control turns; the block's own
// transform carries the position, the zoom depth and the scale.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"
#include "game/block/cube_pair.h"

class Cube;
class CubesCollection;

namespace engine {
class Transform;
}

class GameBlock : public engine::Component {
 public:
  enum class BlockShape { cube = 0, sphere = 1 };

  static constexpr glm::vec3 CUBE_OFFSET{0.5f, 0.5f, 0.5f};
  // How far a sphere's cubes stand from where the block's position alone puts them.
  static constexpr glm::vec3 kSphereShift{-1.0f, 0.0f, 0.0f};
  static constexpr const char* kCubesHolderName = "CubesHolder";
  // The zoom of a block whose variant has no stored zoom.
  static constexpr float kDefaultZoom = 0.5f;

  // What the block needs of its game's variant: its shape and how near it may come.
  struct Layout {
    BlockShape shape = BlockShape::cube;
    float sphereRadius = 1;
    float zoomFar = 0;
    float zoomNear = 0;
  };

  // The position table of one block, and the positions still free while pairs are placed.
  class CubePositions {
   public:
    std::vector<glm::vec3> cubePositions;
    std::vector<glm::vec3> positionsCopy;

    void Initialize(const GameBlock& block);
    void CreatePositionsCopy(bool removeCentrePosition);
    glm::vec3 GetRandomPosition();
    static std::vector<glm::vec3> PointsOnSphere(int n);
  };

  CubesCollection* cubesCollection = nullptr;
  engine::Transform* cubesHolder = nullptr;
  std::vector<CubePair> cubePairs;
  std::vector<engine::Ref<Cube>> cubes;
  CubePositions cubePositions;
  int totalCubes = 0;
  bool isOddNumberBlock = false;
  // The cube shown as chosen (pulsing); the game owns the choice.
  std::vector<engine::Ref<Cube>> selectedCubes;

  int blockSize() const { return blockSize_; }
  void SetBlockSize(int size) { blockSize_ = size; }

  const Layout& layout() const { return layout_; }

  virtual void CreateBlock(const glm::vec3& origin, int size, const Layout& layout);
  virtual void LayoutCubes(const glm::vec3& origin);
  virtual void ImplodeCubes(float duration);

  void ClearBlock();
  void SetZoom(float zoomValue);

  // The middle of the layout in the holder: where an even sphere's offset points put its
  // centre; the origin otherwise.
  glm::vec3 layoutCentre() const;
  // Where in the block that middle stands, whatever the holder's turn: the point the block
  // turns about. A sphere stands shifted by kSphereShift.
  glm::vec3 turningCentre() const;
  // Turns the holder to `localRotation` (relative to the block) about the turning centre. The
  // holder goes back directly under the block.
  void PlaceCubesHolder(const glm::quat& localRotation);
  // Stops showing the chosen cubes.
  void Deselect();
  // Shows a wrong pair: both cubes shake (either may be gone by then: nullptr).
  void ShowWrongPair(Cube* selected, Cube* tapped);
  void AddSelectedCube(Cube* cube);
  // Breaks up the chosen cube and `cube` and gives them back to the pool.
  void RemoveMatchingCubes(Cube* cube);
  void RemoveSpecificCubes(Cube* cube1, Cube* cube2);

  // Places cube1 and then cube2, each on its own free position.
  static void ActivateCubes(const CubePair& pair, engine::Transform* parent,
                            CubePositions& positions, bool isOddNumberBlock);
  static void SetParentAndActivate(engine::Transform* parent, glm::vec3 localOffset,
                                   Cube* targetCube, bool isOddNumberBlock);

 protected:
  void OnCreate() override;

  // Places the drawn pairs while at least two positions are free.
  void PlaceDrawnPairs();

 private:
  bool IsSphere() const;
  void RemoveFromBlock(Cube* cube);

  int blockSize_ = 6;
  Layout layout_;
};
