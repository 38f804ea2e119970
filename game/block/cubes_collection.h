#pragma once
// The catalogue of every design and the pool of cube objects that blocks are built from.
//
// The catalogue is one data asset ("CubesCollection"): families of designs in order. The first
// block (or the first look at the collection) builds the pool once per run: one cube of every
// design, and several ready-made pairs per design of every family a block may deal, switched off
// under one holder. A family locked then gets its pairs when the collection change that unlocks
// it is complete (GrowPoolForUnlockedFamilies), so a first start does not carry the cubes of
// families it cannot play. Blocks only borrow cubes from it and give them back; no cube object
// is made or destroyed during play.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.h"
#include "engine/ui/sprite.h"
#include "game/block/cube_atlas.h"
#include "game/block/cube_pair.h"
#include "game/block/family.h"

namespace engine {
class Mesh;
class SceneObject;
class Transform;
}  // namespace engine

class Cube;

class CubesCollection {
 public:
  static constexpr const char* kAssetName = "CubesCollection";
  static constexpr const char* kSpritesAssetName = "CubesSpritesImage";
  static constexpr int kDefaultPoolElementCount = 20;

  std::vector<Family> families;
  std::vector<CubePair> availableCubePairsPool;
  engine::Transform* poolObjectsHolder() const;

  // The catalogue, loaded on first use; nullptr (logged) when the asset is missing or broken.
  static CubesCollection* Instance();
  // Why no block can be built now (no readable catalogue, no unlocked family with designs);
  // nullopt when one can.
  static std::optional<std::string> BlockBuildProblem();

  std::map<const Family*, std::vector<CubePair>>& cubePairsByFamily();
  static const std::vector<engine::Ref<Cube>>& cubes() { return Shared().cubes; }
  static const std::map<std::string, std::vector<engine::Ref<Cube>>>& CubesByFamilyName();
  // One sprite per cell of the atlas's rows (16 a family), named "CubesSpritesImage_<cell>".
  static const std::vector<engine::Sprite>& CubeSprites();
  // The rows of the design atlas that pictures this catalogue: one per family.
  int atlasRows() const { return CubeAtlas::RowsFor(static_cast<int>(families.size())); }
  // The texture coordinates the cube was made with; nullptr for a cube the pool did not make.
  static const std::vector<glm::vec2>* MappedUVs(const Cube& cube);

  int UnlockedFamiliesCount() const;
  std::vector<Family*> UnlockedFamilies();
  std::vector<Family*> UnlockedFamiliesSelection(int count);
  std::vector<Family*> GetFamilies(Family::Quality quality, bool includeLocked);

  void GenerateAvailableBlocksPool(bool forceCreateNew = false);
  // Makes the family's pairs, once; its designs' single cubes are made with the pool.
  void AddFamilyToPool(Family& family);
  // Gives every family unlocked since the pool was built its pairs; nothing before the pool is
  // built (the build looks at the locks itself). Called once a change of the collection is
  // complete, never in a frame of play.
  void GrowPoolForUnlockedFamilies();
  // Whether the pool holds the family's pairs (false too before the pool is built).
  bool HoldsPairsOf(const Family& family) const;
  // The pairs per design the pool was built with.
  int poolCountPerDesign() const { return poolCountPerDesign_; }
  // The pairs per design a pool built from now on gets: the current game's count, set by the
  // rules (the pool is built once, by the run's first block or look at the collection).
  static void SetPoolElementCount(int count) { Shared().poolElementCount = count; }

  std::vector<CubePair> GetFamilyCubesForGameBlock(const Family& family, int count);
  std::vector<CubePair> GetFamilyLimitedCubesForGameBlock(const Family& family,
                                                          int familyMembersCount, int totalCount);

  Cube* ActivateSingleCube(int index, engine::Transform* parent);
  void ReturnToPool(Cube* cube);

  std::vector<engine::Ref<Cube>> GetFamilyMembers(const Family& family);
  std::vector<engine::Ref<Cube>> GetFamilyMembers(const std::string& familyName);
  Family* GetFamily(const std::string& familyName);

  template <class V>
  void Visit(V& v) {
    v("families", families);
  }

 private:
  // Run-wide state: the catalogue and the pool's bookkeeping, which go with the runtime.
  struct SharedState {
    std::unique_ptr<CubesCollection> instance;
    bool instanceFailed = false;
    std::vector<engine::Ref<Cube>> cubes;
    std::map<std::string, std::vector<engine::Ref<Cube>>> cubesByFamilyName;
    std::vector<engine::Sprite> cubeSprites;
    int poolElementCount = kDefaultPoolElementCount;
  };
  static SharedState& Shared();

  Cube* MakeCube(const Family& family, int memberIndex, const std::shared_ptr<engine::Mesh>& mesh,
                 engine::SceneObject* designHolder);
  // The designs' meshes, holders and single cubes of one family.
  void AddDesignsToPool(Family& family);
  // The family's pairs, made first if the family was unlocked without the pool hearing of it.
  std::vector<CubePair>& PairsToDeal(const Family& family);
  // What the pool made for one design: the cubes' shared mesh, its texture coordinates pointing
  // at the design's atlas cell, and the object under the holder where its cubes rest, so that
  // taking one cube out of thousands costs no search through all of them.
  struct PooledDesign {
    std::shared_ptr<engine::Mesh> mesh;
    engine::Ref<engine::SceneObject> holder;
    // The design's one cube made with the pool, the first cube of its first pair.
    engine::Ref<Cube> single;
  };
  // nullptr for a cube whose family is not this catalogue's.
  const PooledDesign* DesignOf(const Cube& cube) const;

  engine::Ref<engine::SceneObject> holder_;
  std::map<const Family*, std::vector<CubePair>> _cubePairsByFamily;
  // By family index, then member index.
  std::vector<std::vector<PooledDesign>> designs_;
  // By family index: whether its pairs are made.
  std::vector<bool> pairsMade_;
  int poolCountPerDesign_ = kDefaultPoolElementCount;
};
