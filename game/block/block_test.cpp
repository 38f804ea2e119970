#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/random/random.h"
#include "engine/resources/resources.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/block/cube.h"
#include "game/block/cubes_collection.h"
#include "game/block/game_block.h"
#include "game/common/string_extensions.h"
#include "game/rules/game.h"
#include "game/rules/game_classes.h"
#include "game/rules/game_type.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_test_world.h"

namespace {

class BlockTest : public ::testing::Test {
 protected:
  BlockTest() { world.world().Step(); }

  // A started game of `typeName` in the given shape and size, assembled and in play.
  Game* StartGame(const std::string& typeName, bool sphere = false, int size = 0) {
    GameType* type = GameType::Find(typeName);
    EXPECT_NE(type, nullptr);
    type->isSphere = sphere;
    if (size > 0) type->blockSize = size;
    Game* game = type->CreateGameInstance();
    game->CreateGame(type);
    world.world().RunFor(type->assembleDuration + 0.1f);
    return game;
  }

  GameTestWorld world;
};

// On a first start three of the nine families are open: only theirs are dealt, so only they
// have pairs; every design still has its one cube for the compendium and the chest.
TEST_F(BlockTest, PoolHoldsTwentyPairsPerDealtDesignAndIsBuiltOnce) {
  CubesCollection* collection = CubesCollection::Instance();
  ASSERT_NE(collection, nullptr);
  auto& byFamily = collection->cubePairsByFamily();
  int designs = 0;
  int dealtDesigns = 0;
  int openFamilies = 0;
  for (std::size_t i = 0; i < collection->families.size(); ++i) {
    const Family& family = collection->families[i];
    EXPECT_EQ(family.index, static_cast<int>(i));
    const std::size_t pairs = family.unlocked() ? family.members.size() * 20 : 0;
    EXPECT_EQ(byFamily[&family].size(), pairs) << family.familyName;
    EXPECT_EQ(collection->HoldsPairsOf(family), family.unlocked()) << family.familyName;
    EXPECT_EQ(collection->GetFamilyMembers(family).size(), family.members.size());
    designs += static_cast<int>(family.members.size());
    if (family.unlocked()) {
      dealtDesigns += static_cast<int>(family.members.size());
      ++openFamilies;
    }
  }
  EXPECT_EQ(openFamilies, 3);
  EXPECT_EQ(static_cast<int>(CubesCollection::cubes().size()), designs);
  EXPECT_EQ(collection->availableCubePairsPool.size(), static_cast<std::size_t>(dealtDesigns) * 20);

  const std::size_t components = world.world().componentCount();
  StartGame("StandardGame");
  Game::current()->RestartGame();
  world.world().Step();
  // A block borrows pool cubes: only the block's own few components are new.
  EXPECT_LE(world.world().componentCount(), components + 8);
}

// Pairs of cubes of the block that cut into each other: closer than a cube's side along every
// axis of the holder, where the cubes rest unturned.
int OverlappingPairs(const GameBlock& block) {
  constexpr float kTolerance = 1e-4f;
  int overlapping = 0;
  const auto& cubes = block.cubes;
  for (std::size_t i = 0; i < cubes.size(); ++i) {
    const engine::Transform& a = cubes[i]->transform();
    for (std::size_t j = i + 1; j < cubes.size(); ++j) {
      const engine::Transform& b = cubes[j]->transform();
      const float side = (a.localScale().x + b.localScale().x) * 0.5f;
      const glm::vec3 d = glm::abs(a.localPosition() - b.localPosition());
      if (std::max({d.x, d.y, d.z}) < side - kTolerance) ++overlapping;
    }
  }
  return overlapping;
}

struct LayoutCase {
  bool sphere;
  int size;
  float sphereRadius;
  std::size_t placed;
};

TEST_F(BlockTest, LaysOutCubesAndSpheres) {
  const LayoutCase cases[] = {{false, 6, 0, 216},
                              {false, 5, 0, 124},
                              {true, 5, 5.0f, 124},
                              {true, 6, 7.25f, 216},
                              {false, 4, 0, 64}};
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "sphere " << c.sphere << " size " << c.size);
    if (c.sphere) GameType::Find("StandardGame")->sphereRadius = c.sphereRadius;
    Game* game = StartGame("StandardGame", c.sphere, c.size);
    GameBlock* block = game->gameBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->cubes.size(), c.placed);
    const int families = CubesCollection::Instance()->UnlockedFamiliesCount();
    const int perFamily = (block->totalCubes / families) / 2 + 1;
    EXPECT_EQ(block->cubePairs.size(), static_cast<std::size_t>(families * perFamily));
    EXPECT_EQ(OverlappingPairs(*block), 0);
    bool centreTaken = false;
    for (Cube* cube : block->cubes) {
      const glm::vec3 p = cube->transform().localPosition();
      if (!c.sphere) {
        const float bound = c.size % 2 ? c.size / 2 : c.size / 2 - 0.5f;
        EXPECT_LE(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}), bound);
      }
      centreTaken |= glm::length(p) < 0.5f;
    }
    // An odd cube leaves its centre empty; no even block has a place there at all.
    if (!c.sphere) {
      EXPECT_FALSE(centreTaken);
    }
    game->Dispose();
    world.world().Step();
  }
}

// Every game type as shipped, in both shapes (a type that offers no sphere still carries a
// radius), built through the block's own layout: no cube cuts into another, every position is
// filled and every design shows an even number of times, so that the block can be cleared.
TEST_F(BlockTest, EveryShippedGameTypeLaysOutWithoutOverlapsInBothShapes) {
  for (GameType* type : GameType::All()) {
    for (const bool sphere : {false, true}) {
      SCOPED_TRACE(testing::Message() << type->name << (sphere ? " sphere" : " cube"));
      type->isSphere = sphere;
      // A points game owns every probe block: the layout asks the game only for its type.
      auto game = GameClasses::Create("PointsGame");
      game->SetGameType(type);
      const std::string& blockTemplate = type->gameBlockTemplate.empty()
                                             ? GameType::kDefaultBlockTemplate
                                             : type->gameBlockTemplate;
      engine::SceneObject* object = engine::Resources::Instantiate(blockTemplate);
      ASSERT_NE(object, nullptr);
      GameBlock* block = object->GetComponent<GameBlock>();
      block->CreateBlock(type->origin, type->blockSize, type->blockLayout());
      const int size = type->blockSize;
      const std::size_t positions =
          static_cast<std::size_t>(size * size * size) - ((size % 2 == 1) ? 1 : 0);
      EXPECT_EQ(block->cubes.size(), positions);
      EXPECT_EQ(OverlappingPairs(*block), 0);
      std::map<int, int> designs;
      for (const Cube* cube : block->cubes) ++designs[cube->textureIndex()];
      for (const auto& [design, count] : designs) EXPECT_EQ(count % 2, 0) << "design " << design;
      block->ClearBlock();
      engine::World::Destroy(object);
      game->Dispose();
      world.world().Step();
    }
  }
}

TEST_F(BlockTest, PointsOnSphereFollowTheGoldenSpiral) {
  const auto points = GameBlock::CubePositions::PointsOnSphere(4);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_FLOAT_EQ(points[0].y, -0.75f);
  EXPECT_FLOAT_EQ(points[0].x, std::sqrt(1 - 0.75f * 0.75f));
  for (const glm::vec3& p : points) EXPECT_NEAR(glm::length(p), 1.0f, 1e-6f);
}

// The deal places the pairs at places drawn one by one from those still free, each free place
// as likely as any other: over many seeded deals each place comes at each draw its equal share
// of the time (an eighth in a block of two), within 5%; an odd block never deals its centre.
TEST(DealTest, EveryFreePlaceIsEquallyLikelyAtEveryDraw) {
  struct Case {
    bool odd;
    std::vector<glm::vec3> places;
  };
  const Case cases[] = {
      {false,
       {{-1, -1, -1},
        {0, -1, -1},
        {-1, 0, -1},
        {0, 0, -1},
        {-1, -1, 0},
        {0, -1, 0},
        {-1, 0, 0},
        {0, 0, 0}}},
      {true, {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}}},
  };
  engine::Random::InitState(20240611);
  constexpr int kDeals = 80000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.odd ? "odd" : "even");
    const std::size_t free = c.places.size() - (c.odd ? 1 : 0);
    std::map<std::pair<std::size_t, int>, int> dealt;  // (draw, place) -> times
    GameBlock::CubePositions positions;
    positions.cubePositions = c.places;
    for (int deal = 0; deal < kDeals; ++deal) {
      positions.CreatePositionsCopy(c.odd);
      for (std::size_t draw = 0; draw < free; ++draw) {
        const glm::vec3 place = positions.GetRandomPosition();
        ASSERT_FALSE(c.odd && place == glm::vec3(0.0f)) << "the centre of an odd block";
        const auto index = std::find(c.places.begin(), c.places.end(), place) - c.places.begin();
        ++dealt[{draw, static_cast<int>(index)}];
      }
      EXPECT_TRUE(positions.positionsCopy.empty());
    }
    ASSERT_EQ(dealt.size(), free * free);
    const double share = static_cast<double>(kDeals) / static_cast<double>(free);
    for (const auto& [drawAndPlace, times] : dealt)
      EXPECT_NEAR(times, share, share * 0.05)
          << "draw " << drawAndPlace.first << ", place " << drawAndPlace.second;
  }
}

TEST_F(BlockTest, ZoomRunsFromFarToNearAndClamps) {
  Game* game = StartGame("StandardGame");
  GameType* type = game->gameType();
  GameBlock* block = game->gameBlock();
  const float cases[][2] = {{0, type->zoomFar},
                            {1, type->zoomNear},
                            {2, type->zoomNear},
                            {-1, type->zoomFar},
                            {0.5f, (type->zoomFar + type->zoomNear) / 2}};
  for (const auto& c : cases) {
    block->SetZoom(c[0]);
    EXPECT_FLOAT_EQ(block->transform().position().z, c[1]) << "zoom " << c[0];
  }
}

TEST_F(BlockTest, DesignPricesAndBonusesFollowTheMemberIndex) {
  Family family;
  Cube* cube = engine::SceneObject::Create("probe")->AddComponent<Cube>();
  cube->family = &family;
  struct Case {
    int member;
    float coinMultiplier;
    float fragmentMultiplier;
    float scoreBonus;
    int coins;
    int fragments;
  };
  const Case cases[] = {{0, 1, 1, 120, 200, 2},        {11, 1, 1, 208, 750, 24},
                        {12, 1, 1, 120, 800, 26},      {3, 1, 2, 144, 350, 24},
                        {2, 1.5f, 1.5f, 136, 450, 12}, {3, 1, 0.5f, 144, 350, 0}};
  for (const Case& c : cases) {
    cube->familyMemberIndex = c.member;
    family.coinCostMultiplier = c.coinMultiplier;
    family.fragmentCostMultiplier = c.fragmentMultiplier;
    EXPECT_FLOAT_EQ(cube->scoreBonus(), c.scoreBonus) << c.member;
    EXPECT_EQ(cube->CoinCost(), c.coins) << c.member;
    EXPECT_EQ(cube->FragmentCost(), c.fragments) << c.member;
  }
}

TEST_F(BlockTest, MatchingIsBySameFamilyNameAndMember) {
  Game* game = StartGame("StandardGame");
  const auto& pairs = game->gameBlock()->cubePairs;
  const CubePair& pair = pairs.front();
  EXPECT_TRUE(pair.cube1->Matches(*pair.cube2));
  const auto other = std::find_if(pairs.begin(), pairs.end(), [&](const CubePair& p) {
    return p.cube1->family != pair.cube1->family &&
           p.cube1->familyMemberIndex == pair.cube1->familyMemberIndex;
  });
  ASSERT_NE(other, pairs.end());
  EXPECT_FALSE(pair.cube1->Matches(*other->cube1));
  const auto sameDesign = std::find_if(pairs.begin() + 1, pairs.end(), [&](const CubePair& p) {
    return p.cube1 != pair.cube1 && p.cube1->Matches(*pair.cube1);
  });
  if (sameDesign != pairs.end()) {
    EXPECT_TRUE(sameDesign->cube2->Matches(*pair.cube1));
  }
}

// Presses on a cube through the player's pointer path: a press and release close together is a
// tap, a press that travels far or has turned the block is not, and outside play the game takes
// no tap for a choice.
TEST_F(BlockTest, ATapIsAPressReleasedNearbyThatDidNotTurnTheBlock) {
  Game* game = StartGame("StandardGame");
  GameBlock* block = game->gameBlock();
  UIManager::SetState(UIManager::State::gameInProgress);
  world.world().Step();
  int clicks = 0;
  auto subscription = Game::CubeSelected.Add([&](Cube*) { ++clicks; });
  struct Case {
    const char* name;
    float travel;  // pixels from press to release, to the right
    int moves;     // pointer movements on the way; 0: released there at once
    UIManager::State state;
    int clicks;
  };
  // The block turns once a press has moved 0.5 cm: 18.9 pixels on a 96 dpi display.
  const Case cases[] = {
      {"still", 0, 0, UIManager::State::gameInProgress, 1},
      {"released 49 px away", 49, 0, UIManager::State::gameInProgress, 1},
      {"released 50 px away", 50, 0, UIManager::State::gameInProgress, 0},
      {"wobbled 10 px", 10, 5, UIManager::State::gameInProgress, 1},
      {"turned the block by 30 px", 30, 5, UIManager::State::gameInProgress, 0},
      {"turned the block by 49 px", 49, 5, UIManager::State::gameInProgress, 0},
      {"paused", 0, 0, UIManager::State::gamePaused, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIManager::SetState(c.state);
    world.world().Step();
    game->Deselect();
    const auto press = engine::HeadlessWorld::TapPointOf(block->cubes.front()->sceneObject());
    ASSERT_TRUE(press.has_value());
    const glm::quat turnBefore = block->cubesHolder->rotation();
    clicks = 0;
    const glm::vec2 release = *press + glm::vec2(c.travel, 0);
    if (c.moves == 0) {
      world.world().PointerDown(*press);
      world.world().PointerUp(release);
    } else {
      world.world().Drag(*press, release, c.moves);
    }
    EXPECT_EQ(clicks, c.clicks);
    const bool turned = block->cubesHolder->rotation() != turnBefore;
    EXPECT_EQ(turned, c.travel >= 19 && c.moves > 0);
  }
}

// Whenever a cube is first selected, mid fly-in or at rest, it pulses between its full size
// and the pulse size, and is back at full size when deselected.
TEST_F(BlockTest, ASelectedCubePulsesBetweenFullAndPulseSizeWheneverItWasFirstSelected) {
  const float selectedAfter[] = {0.05f, 1.0f, 2.5f};  // the fly-in takes 2 s
  for (const float after : selectedAfter) {
    SCOPED_TRACE(after);
    GameType* type = GameType::Find("StandardGame");
    engine::PreferenceStore::SetString(StringExtensions::SplitCamelCase(type->name), "Played");
    Game* game = type->CreateGameInstance();
    game->CreateGame(type);
    GameBlock* block = game->gameBlock();
    world.world().RunFor(after);
    Cube* cube = block->cubes.front();
    ASSERT_TRUE(block->selectedCubes.empty());
    cube->ReportTap();
    ASSERT_EQ(block->selectedCubes.size(), 1u);
    float smallest = 10;
    float largest = 0;
    for (int frame = 0; frame < 120; ++frame) {  // two seconds: two whole pulses
      world.world().Step();
      const glm::vec3 scale = cube->transform().localScale();
      EXPECT_FLOAT_EQ(scale.x, scale.y);
      smallest = std::min(smallest, scale.x);
      largest = std::max(largest, scale.x);
    }
    EXPECT_NEAR(smallest, 1.0f, 1e-4f);
    EXPECT_NEAR(largest, 1.25f, 1e-4f);
    cube->ReportTap();  // the same cube again: deselected
    world.world().Steps(2);
    EXPECT_EQ(cube->transform().localScale(), glm::vec3(1.0f));
    game->Dispose();
    world.world().Step();
  }
}

}  // namespace
