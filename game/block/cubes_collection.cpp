/*
 * Builds and deals the pool of cubes that blocks are made of. The catalogue is loaded once per
 * runtime; generating the pool numbers its families, gives each design a mesh, a holder object and
 * one exemplar cube, and then makes matching pairs for the unlocked families. Dealing draws pairs
 * at random from copies of the pool's lists, so a dealt pair stays listed, and a cube handed back
 * is stilled, hidden and put under its design's holder. Lookups by family go through the index
 * that generation assigns, checked against the family's address, so they find nothing before the
 * pool exists.
 */
#include "game/block/cubes_collection.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/random/random.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/block/cube.h"
#include "game/block/cube_atlas.h"
#include "game/block/uv_mapper.h"

namespace {

// Removes and returns a uniformly drawn element.
template <class T>
T TakeRandom(std::vector<T>& from) {
  // The list must not be empty, and the draw relies on Range leaving out its upper bound, as an
  // index equal to the size would be past the end.
  const int index = engine::Random::Range(0, static_cast<int>(from.size()));
  T taken = std::move(from[index]);
  // Erasing rather than swapping with the last element keeps the rest in order, at a cost linear
  // in the size.
  from.erase(from.begin() + index);
  return taken;
}

}  // namespace

CubesCollection::SharedState& CubesCollection::Shared() {
  return engine::Runtime::Current().Get<SharedState>();
}

// Returns null when the catalogue can't be loaded. The failure is remembered, so later calls
// neither try again nor log the error again.
CubesCollection* CubesCollection::Instance() {
  SharedState& shared = Shared();
  if (!shared.instance && !shared.instanceFailed) {
    if (auto loaded = engine::Resources::Load<CubesCollection>(kAssetName)) {
      // The catalogue moves into its lasting place before any pool is made, as cubes and maps
      // later hold the addresses of its families.
      shared.instance = std::make_unique<CubesCollection>(std::move(*loaded));
    } else {
      shared.instanceFailed = true;
      engine::Log::Error(std::string("The cube catalogue ") + kAssetName +
                         " is missing or unreadable; no block can be built");
    }
  }
  return shared.instance.get();
}

// Returns nothing when a block can be built, for which one unlocked family with at least one
// design is enough; otherwise the text says what is wrong.
std::optional<std::string> CubesCollection::BlockBuildProblem() {
  const CubesCollection* collection = Instance();
  if (!collection)
    return std::string("the cube catalogue ") + kAssetName + " is missing or unreadable";
  for (const Family& family : collection->families)
    if (!family.members.empty() && family.unlocked()) return std::nullopt;
  return std::string("no family of the cube catalogue ") + kAssetName +
         " is unlocked and has designs";
}

engine::Transform* CubesCollection::poolObjectsHolder() const {
  engine::SceneObject* holder = holder_.Get();
  return holder ? &holder->transform() : nullptr;
}

std::map<const Family*, std::vector<CubePair>>& CubesCollection::cubePairsByFamily() {
  // The map also stays empty when no family is unlocked; the call then comes again each time, but
  // returns at once because the holder already exists.
  if (_cubePairsByFamily.empty()) GenerateAvailableBlocksPool(false);
  return _cubePairsByFamily;
}

// The lists hold one exemplar per design, locked families included. Without a catalogue the map is
// returned empty.
const std::map<std::string, std::vector<engine::Ref<Cube>>>& CubesCollection::CubesByFamilyName() {
  SharedState& shared = Shared();
  if (shared.cubesByFamilyName.empty())
    if (CubesCollection* collection = Instance()) collection->GenerateAvailableBlocksPool(false);
  return shared.cubesByFamilyName;
}

const std::vector<engine::Sprite>& CubesCollection::CubeSprites() {
  SharedState& shared = Shared();
  if (shared.cubeSprites.empty()) {
    // The sprite sheet is the atlas: one sprite per cell, sixteen per family.
    const CubesCollection* collection = Instance();
    // Without a catalogue one row is still made, which gives sixteen sprites. The order matches
    // Cube::textureIndex: in row 2, member 5 is sprite 2 x 16 + 5 = 37.
    const int rows = collection ? collection->atlasRows() : CubeAtlas::RowsFor(0);
    for (int index = 0; index < rows * CubeAtlas::kColumns; ++index)
      shared.cubeSprites.push_back(
          engine::Sprite{std::string(kSpritesAssetName) + "_" + std::to_string(index),
                         kSpritesAssetName, CubeAtlas::CellUV(index, rows)});
  }
  return shared.cubeSprites;
}

// Reads the instance directly, so that asking for a cube's UVs never loads the catalogue. The
// pointer reaches into the design's shared mesh and is good only while that mesh lives.
const std::vector<glm::vec2>* CubesCollection::MappedUVs(const Cube& cube) {
  const CubesCollection* collection = Shared().instance.get();
  const PooledDesign* design = collection ? collection->DesignOf(cube) : nullptr;
  return design ? &design->mesh->uv : nullptr;
}

const CubesCollection::PooledDesign* CubesCollection::DesignOf(const Cube& cube) const {
  if (!cube.family) return nullptr;
  // A negative index turns into a huge unsigned number here, so the one bounds check below refuses
  // it too. The same holds for the member index.
  const auto familyIndex = static_cast<std::size_t>(cube.family->index);
  // The address check refuses a family that isn't an element of this catalogue, even if its index
  // is in range.
  if (familyIndex >= designs_.size() || &families[familyIndex] != cube.family) return nullptr;
  const auto member = static_cast<std::size_t>(cube.familyMemberIndex);
  return member < designs_[familyIndex].size() ? &designs_[familyIndex][member] : nullptr;
}

int CubesCollection::UnlockedFamiliesCount() const {
  return static_cast<int>(std::count_if(families.begin(), families.end(),
                                        [](const Family& f) { return f.unlocked(); }));
}

std::vector<Family*> CubesCollection::UnlockedFamilies() {
  std::vector<Family*> unlocked;
  for (Family& family : families)
    if (family.unlocked()) unlocked.push_back(&family);
  return unlocked;
}

// Draws without putting back, so no family comes twice, and the order is random too. Too large a
// count is cut to what there is; a negative one gives an empty selection.
std::vector<Family*> CubesCollection::UnlockedFamiliesSelection(int count) {
  std::vector<Family*> remaining = UnlockedFamilies();
  if (count > static_cast<int>(remaining.size())) {
    engine::Log::Warning("Asked for " + std::to_string(count) + " unlocked families, there are " +
                         std::to_string(remaining.size()));
    count = static_cast<int>(remaining.size());
  }
  std::vector<Family*> selection;
  for (int i = 0; i < count; ++i) selection.push_back(TakeRandom(remaining));
  return selection;
}

std::vector<Family*> CubesCollection::GetFamilies(Family::Quality quality, bool includeLocked) {
  std::vector<Family*> matching;
  for (Family& family : families)
    if (family.quality == quality && (includeLocked || family.unlocked()))
      matching.push_back(&family);
  return matching;
}

// Without forceCreateNew this does nothing once a holder exists. A forced run empties every list
// of cubes before filling it again, so pointers and pairs taken from the earlier lists must not be
// kept across it.
void CubesCollection::GenerateAvailableBlocksPool(bool forceCreateNew) {
  if (holder_ && !forceCreateNew) return;
  SharedState& shared = Shared();
  availableCubePairsPool.clear();
  _cubePairsByFamily.clear();
  if (engine::SceneObject* old = holder_.Get()) engine::Destroy(old);
  shared.cubes.clear();
  shared.cubesByFamilyName.clear();

  engine::SceneObject* holder = engine::SceneObject::Create("PoolObjectsHolder");
  holder_ = holder;
  // The count is fixed for the life of this pool. Families added after a later unlock use it too,
  // so the run of pairs of each design has the same length throughout.
  poolCountPerDesign_ = Shared().poolElementCount;

  const int familyCount = static_cast<int>(families.size());
  if (familyCount > CubeAtlas::kRows)
    engine::Log::Warning("The catalogue has more families than the atlas has rows; the last " +
                         std::to_string(familyCount - CubeAtlas::kRows) + " have no pictures");
  // Both lists run parallel to the families and need their full size before the loop, which fills
  // them by family index.
  designs_.assign(families.size(), {});
  pairsMade_.assign(families.size(), false);
  for (int i = 0; i < familyCount; ++i) {
    Family& family = families[i];
    // The index must be set before the two calls below: it picks the family's row in designs_ and
    // its cells in the atlas.
    family.index = i;
    if (static_cast<int>(family.members.size()) > Family::kSlotsPerFamily)
      engine::Log::Warning("The family " + family.familyName + " has more than " +
                           std::to_string(Family::kSlotsPerFamily) +
                           " designs; the others share its last atlas cells");
    // Designs come first, since the pairs reuse their meshes, holders and exemplars. Locked
    // families get designs as well, and so can be shown without being dealt.
    AddDesignsToPool(family);
    if (family.unlocked()) AddFamilyToPool(family);
  }
}

void CubesCollection::AddDesignsToPool(Family& family) {
  SharedState& shared = Shared();
  if (designs_.size() < families.size()) designs_.resize(families.size());
  std::vector<PooledDesign>& designs = designs_[static_cast<std::size_t>(family.index)];
  const int members = static_cast<int>(family.members.size());
  for (int member = 0; member < members; ++member) {
    // Members beyond the slots stay in their own family's row. With sixteen slots, member 17 of
    // family 1 gets cell 16 + 15 = 31; unclamped it would be 33, a picture of family 2.
    const int slot = std::min(member, Family::kSlotsPerFamily - 1);
    const engine::Rect cell =
        CubeAtlas::CellUV(family.index * Family::kSlotsPerFamily + slot, atlasRows());
    // One mesh serves all cubes of the design, so a change to it shows on each of them.
    auto mesh = engine::Mesh::CreateCube(family.members[member].name, cell.min, cell.max());
    engine::SceneObject* designHolder =
        engine::SceneObject::Create(family.members[member].name, holder_.Get());
    Cube* single = MakeCube(family, member, mesh, designHolder);
    designs.push_back({mesh, designHolder, single});
    // The position in this list counts the members that exist, not atlas slots. After a first
    // family of 10 designs, member 3 of the next is number 13 here, while its texture index is 19.
    shared.cubes.push_back(single);
    shared.cubesByFamilyName[family.familyName].push_back(single);
  }
}

// Makes the pairs of one family, once: a second call returns without adding any. The family must
// be the catalogue's own element, not a copy, because its address is the key of the pairs map.
void CubesCollection::AddFamilyToPool(Family& family) {
  const auto familyIndex = static_cast<std::size_t>(family.index);
  if (familyIndex >= designs_.size() || &families[familyIndex] != &family) {
    engine::Log::Error("The family " + family.familyName +
                       " is not this catalogue's; the pool makes no pairs of it");
    return;
  }
  if (pairsMade_.size() < families.size()) pairsMade_.resize(families.size(), false);
  if (pairsMade_[familyIndex]) return;
  pairsMade_[familyIndex] = true;
  const int count = poolCountPerDesign_;
  std::vector<CubePair>& familyPairs = _cubePairsByFamily[&family];
  const std::vector<PooledDesign>& designs = designs_[familyIndex];
  familyPairs.reserve(familyPairs.size() + designs.size() * static_cast<std::size_t>(count));
  availableCubePairsPool.reserve(availableCubePairsPool.size() +
                                 designs.size() * static_cast<std::size_t>(count));
  // Pairs of one design are laid down side by side: with a count of 4, member 2 fills places 8 to
  // 11 of the family's list. GetFamilyLimitedCubesForGameBlock relies on this order to pick whole
  // designs.
  for (std::size_t member = 0; member < designs.size(); ++member) {
    const PooledDesign& design = designs[member];
    engine::SceneObject* designHolder = design.holder.Get();
    for (int j = 0; j < count; ++j) {
      // The exemplar doubles as the first cube of the first pair, so 3 pairs need only 5 new
      // cubes. ActivateSingleCube therefore shows a cube that a pair also holds.
      Cube* cube1 = j == 0 && design.single
                        ? design.single.Get()
                        : MakeCube(family, static_cast<int>(member), design.mesh, designHolder);
      Cube* cube2 = MakeCube(family, static_cast<int>(member), design.mesh, designHolder);
      availableCubePairsPool.push_back(CubePair{cube1, cube2});
      familyPairs.push_back(CubePair{cube1, cube2});
    }
  }
}

void CubesCollection::GrowPoolForUnlockedFamilies() {
  // Before the first generation there is nothing to grow; that generation takes in whatever is
  // unlocked by then.
  if (!holder_) return;
  for (Family& family : families) {
    if (HoldsPairsOf(family) || !family.unlocked()) continue;
    AddFamilyToPool(family);
    engine::Log::Info("The pool makes the pairs of the family " + family.familyName +
                      ", unlocked now");
  }
}

bool CubesCollection::HoldsPairsOf(const Family& family) const {
  const auto familyIndex = static_cast<std::size_t>(family.index);
  return holder_ && familyIndex < pairsMade_.size() && &families[familyIndex] == &family &&
         pairsMade_[familyIndex];
}

// Returns the pool's own list, which callers copy before drawing from it. A locked family that
// never had pairs gets an empty list.
std::vector<CubePair>& CubesCollection::PairsToDeal(const Family& family) {
  // This comes first because it may generate the pool, and that is what sets family.index, read on
  // the next line. The reference stays good when pairs are added below, as inserting into a
  // std::map moves no other entry.
  std::map<const Family*, std::vector<CubePair>>& byFamily = cubePairsByFamily();
  const auto familyIndex = static_cast<std::size_t>(family.index);
  if (!HoldsPairsOf(family) && family.unlocked() && familyIndex < families.size() &&
      &families[familyIndex] == &family) {
    // Every unlock comes through a complete collection change, which grows the pool; a family
    // that got here without one is still dealt in full.
    engine::Log::Warning("The family " + family.familyName +
                         " was unlocked without the pool hearing of it; its pairs are made now");
    AddFamilyToPool(families[familyIndex]);
  }
  return byFamily[&family];
}

Cube* CubesCollection::MakeCube(const Family& family, int memberIndex,
                                const std::shared_ptr<engine::Mesh>& mesh,
                                engine::SceneObject* designHolder) {
  engine::SceneObject* object =
      engine::SceneObject::Create(family.members[memberIndex].name, designHolder);
  // The object is switched off before its components are added, so a pooled cube isn't shown while
  // it is being put together.
  object->SetActive(false);
  object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  if (UVMapper* mapper = UVMapper::Instance())
    renderer->SetSharedMaterial(mapper->cubesAtlasMaterial());
  // The cube would add its collider when first shown; making it with the pool keeps that work
  // out of block building.
  object->AddComponent<engine::BoxCollider>();
  Cube* cube = object->AddComponent<Cube>();
  // The cast is needed because the cube keeps a non-const reference; the callers pass elements of
  // the catalogue's non-const family list.
  cube->family = const_cast<Family*>(&family);
  cube->familyMemberIndex = memberIndex;
  return cube;
}

// Draws distinct pairs at random from a copy of the list. Nothing marks them as dealt, so a later
// call may return the same pairs.
std::vector<CubePair> CubesCollection::GetFamilyCubesForGameBlock(const Family& family, int count) {
  std::vector<CubePair> remaining = PairsToDeal(family);
  if (count > static_cast<int>(remaining.size())) {
    engine::Log::Warning("Asked for " + std::to_string(count) + " pairs of " + family.familyName +
                         ", the pool holds " + std::to_string(remaining.size()));
    count = static_cast<int>(remaining.size());
  }
  std::vector<CubePair> drawn;
  // A negative count would become a huge size if passed to reserve as it is; here it ends as an
  // empty result.
  drawn.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) drawn.push_back(TakeRandom(remaining));
  return drawn;
}

// Draws in two steps: first whole designs, up to familyMembersCount of them, then totalCount pairs
// from all their pairs together. The second draw doesn't balance the designs: 3 pairs out of two
// designs with 4 each may all be of one design.
std::vector<CubePair> CubesCollection::GetFamilyLimitedCubesForGameBlock(const Family& family,
                                                                         int familyMembersCount,
                                                                         int totalCount) {
  std::vector<CubePair> remaining = PairsToDeal(family);
  // Runs of one design are as long as the pool made them, whatever game asks now.
  const int run = std::max(poolCountPerDesign_, 1);
  std::vector<CubePair> candidates;
  for (int i = 0; i < familyMembersCount; ++i) {
    // The run length is at least 1, so this division is sound even for a pool made with a count of
    // zero.
    const int runs = static_cast<int>(remaining.size()) / run;
    if (runs == 0) {
      engine::Log::Warning("Asked for " + std::to_string(familyMembersCount) + " designs of " +
                           family.familyName + ", it has " + std::to_string(i));
      break;
    }
    // Multiplying by the run length keeps the start on a design's first pair. With runs of 4 and
    // 12 pairs, a draw of 1 takes places 4 to 7, the second design.
    const int start = engine::Random::Range(0, runs) * run;
    candidates.insert(candidates.end(), remaining.begin() + start, remaining.begin() + start + run);
    // Taking out a whole run leaves the others starting at multiples of the run length, which the
    // next draw needs, and keeps a design from being chosen twice.
    remaining.erase(remaining.begin() + start, remaining.begin() + start + run);
  }
  if (totalCount > static_cast<int>(candidates.size())) {
    engine::Log::Warning("Asked for " + std::to_string(totalCount) + " pairs of " +
                         family.familyName + ", the chosen designs have " +
                         std::to_string(candidates.size()));
    totalCount = static_cast<int>(candidates.size());
  }
  std::vector<CubePair> drawn;
  for (int i = 0; i < totalCount; ++i) drawn.push_back(TakeRandom(candidates));
  return drawn;
}

// Shows the exemplar at this place in the list of designs, at its parent's origin, or returns null
// for an index out of range. It is the pooled cube itself, not a copy.
Cube* CubesCollection::ActivateSingleCube(int index, engine::Transform* parent) {
  const auto& exemplars = cubes();
  if (index < 0 || index >= static_cast<int>(exemplars.size())) {
    engine::Log::Error("No design has the index " + std::to_string(index));
    return nullptr;
  }
  Cube* cube = exemplars[index];
  cube->sceneObject().SetParent(parent ? &parent->sceneObject() : nullptr, false);
  cube->transform().SetLocalPosition(glm::vec3(0.0f));
  cube->sceneObject().SetActive(true);
  return cube;
}

// Leaves the cube at full size, upright, unflashed and inactive, ready to be dealt again. The cube
// must not be null.
void CubesCollection::ReturnToPool(Cube* cube) {
  cube->StopPulse();
  cube->StopTurning();
  // Ending a shake writes the cube's resting place back, so the position has to be zeroed after
  // this, not before.
  cube->StopShaking();
  const PooledDesign* design = DesignOf(*cube);
  engine::SceneObject* designHolder = design ? design->holder.Get() : nullptr;
  // A cube whose design isn't found in this catalogue goes under the pool's common holder instead.
  cube->sceneObject().SetParent(designHolder ? designHolder : holder_.Get(), false);
  cube->transform().SetLocalPosition(glm::vec3(0.0f));
  cube->sceneObject().SetActive(false);
}

std::vector<engine::Ref<Cube>> CubesCollection::GetFamilyMembers(const Family& family) {
  return GetFamilyMembers(family.familyName);
}

// Returns a copy of the list of exemplars, one per design, and an empty one for an unknown name.
std::vector<engine::Ref<Cube>> CubesCollection::GetFamilyMembers(const std::string& familyName) {
  const auto& byName = CubesByFamilyName();
  const auto found = byName.find(familyName);
  return found == byName.end() ? std::vector<engine::Ref<Cube>>{} : found->second;
}

// The first family of that name wins; null means there is none. The pointer is to the catalogue's
// own element, as the pool's address checks require.
Family* CubesCollection::GetFamily(const std::string& familyName) {
  for (Family& family : families)
    if (family.familyName == familyName) return &family;
  return nullptr;
}
