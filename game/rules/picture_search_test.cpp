// Picture Search played through the pointer, as a player taps: the face-down deal, the turns of
// one and two cubes, the wrong pair's second on show, the growing cost of turning back, and the
// looks the pool's cubes take on to the next game.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_log.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/time/game_time.h"
#include "game/block/cube.h"
#include "game/block/cubes_collection.h"
#include "game/block/family.h"
#include "game/block/game_block.h"
#include "game/block/uv_mapper.h"
#include "game/rules/game_type.h"
#include "game/rules/picture_search.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_starter.h"
#include "game/testing/game_test_world.h"
#include "game/testing/headless_player.h"
#include "game/testing/picture_search_player.h"

namespace {

using State = UIManager::State;

// Exact binary steps, so that the second a wrong pair shows for ends on a frame's edge.
constexpr float kFrame = 1.0f / 64.0f;

class PictureSearchTest : public ::testing::Test {
 public:
  PictureSearchTest() : test(GameTestWorld::ShippedAssets(), kFrame), player(test.world()) {
    test.world().Step();
  }

  PictureSearch& Start(int blockSize = 0) {
    if (blockSize > 0) GameType::Find("PictureSearch")->blockSize = blockSize;
    game = dynamic_cast<PictureSearch*>(StartGame(test.world(), {"PictureSearch"}));
    EXPECT_NE(game, nullptr);
    return *game;
  }

  GameBlock& Block() { return *game->gameBlock(); }

  // A tap on the cube, then the moment its turn takes, as a player watches it turn.
  bool Tap(Cube& cube) {
    if (!player.Tap(cube)) return false;
    test.world().RunFor(Cube::kTurnDuration);
    return true;
  }

  // Two cubes that both show and satisfy `pairs`, turning the block until they do. The test is
  // the referee here: it reads designs whichever way the cubes face.
  bool FindVisible(const std::function<bool(const Cube&, const Cube&)>& pairs, Cube*& first,
                   Cube*& second) {
    for (int turn = 0; turn < 24; ++turn) {
      const std::vector<Cube*> visible = player.VisibleCubes();
      for (Cube* a : visible)
        for (Cube* b : visible)
          if (a != b && pairs(*a, *b)) {
            first = a;
            second = b;
            return true;
          }
      player.TurnBlock();
      // The turn settles before anything is tapped, as a player would wait for it.
      test.world().RunFor(0.5f);
    }
    return false;
  }
  bool VisibleMatch(Cube*& a, Cube*& b) {
    return FindVisible([](const Cube& x, const Cube& y) { return x.Matches(y); }, a, b);
  }
  bool VisibleMismatch(Cube*& a, Cube*& b) {
    return FindVisible([](const Cube& x, const Cube& y) { return !x.Matches(y); }, a, b);
  }
  // A third visible cube, of neither design.
  Cube* VisibleOther(const Cube& a, const Cube& b) {
    for (Cube* c : player.VisibleCubes())
      if (c != &a && c != &b && !c->Matches(a) && !c->Matches(b)) return c;
    return nullptr;
  }

  int FaceUpCount() {
    return static_cast<int>(std::count_if(Block().cubes.begin(), Block().cubes.end(),
                                          [&](Cube* c) { return game->IsFaceUp(*c); }));
  }

  // Runs frames until the game clock reaches `time` (an exact multiple of the frame).
  void RunUntil(float time) {
    while (engine::Time::time() < time) test.world().Step();
  }

  GameTestWorld test;
  HeadlessPlayer player;
  PictureSearch* game = nullptr;
};

bool ShowsHiddenLook(const Cube& cube) {
  const UVMapper* mapper = UVMapper::Instance();
  const auto* renderer = cube.sceneObject().GetComponent<engine::MeshRenderer>();
  const auto* filter = cube.sceneObject().GetComponent<engine::MeshFilter>();
  return renderer->sharedMaterial() == mapper->hiddenCubeMaterial() &&
         filter->uvs() == mapper->full_uvs();
}

bool ShowsDesign(const Cube& cube) {
  const auto* renderer = cube.sceneObject().GetComponent<engine::MeshRenderer>();
  const auto* filter = cube.sceneObject().GetComponent<engine::MeshFilter>();
  return renderer->sharedMaterial() == UVMapper::Instance()->cubesAtlasMaterial() &&
         filter->uvs() == *CubesCollection::MappedUVs(cube);
}

TEST_F(PictureSearchTest, EveryCubeIsDealtFaceDownFromThreeDesignsOfThreeFamilies) {
  Start();
  ASSERT_EQ(Block().cubes.size(), 64u);
  std::set<const Family*> families;
  std::set<int> designs;
  for (Cube* cube : Block().cubes) {
    EXPECT_TRUE(ShowsHiddenLook(*cube)) << cube->sceneObject().name();
    EXPECT_FALSE(game->IsFaceUp(*cube));
    families.insert(cube->family.Get());
    designs.insert(cube->textureIndex());
  }
  EXPECT_EQ(families.size(), 3u);
  EXPECT_LE(designs.size(), 9u);
  for (const Family* family : families) {
    const auto of = std::count_if(designs.begin(), designs.end(), [&](int design) {
      return design / Family::kSlotsPerFamily == family->index;
    });
    EXPECT_LE(of, 3) << family->familyName;
  }
  // The run's pool was made while Picture Search was current.
  CubesCollection* collection = CubesCollection::Instance();
  EXPECT_EQ(collection->poolCountPerDesign(), PictureSearch::kPoolPairsPerDesign);
  for (const Family& family : collection->families)
    EXPECT_EQ(collection->cubePairsByFamily()[&family].size(),
              family.unlocked() ? family.members.size() * PictureSearch::kPoolPairsPerDesign : 0)
        << family.familyName;
}

TEST_F(PictureSearchTest, ASizeSixBlockDraws37PairsOfEachOfItsFamiliesAndPlaces108) {
  Start(6);
  EXPECT_EQ(Block().cubePairs.size(), 3u * 37u);
  EXPECT_EQ(Block().cubes.size(), 216u);
  for (const CubePair& pair : Block().cubePairs) EXPECT_TRUE(pair.cube1->Matches(*pair.cube2));
}

// The second cube of a turn, and what it comes to once the turn has settled.
struct SecondTap {
  const char* name;
  enum Kind { twin, stranger, itself } kind;
  int cubesGone;
  int faceUpAfter;
  const char* clip;
  float volume;
};

class SecondTapTest : public PictureSearchTest, public ::testing::WithParamInterface<SecondTap> {};

TEST_P(SecondTapTest, DecidesTheTurn) {
  const SecondTap& c = GetParam();
  Start();
  Cube* first = nullptr;
  Cube* second = nullptr;
  ASSERT_TRUE(c.kind == SecondTap::twin ? VisibleMatch(first, second)
                                        : VisibleMismatch(first, second));
  if (c.kind == SecondTap::itself) second = first;
  const std::size_t cubesBefore = Block().cubes.size();

  ASSERT_TRUE(Tap(*first));
  EXPECT_TRUE(ShowsDesign(*first));
  EXPECT_EQ(game->selectedCube(), first);
  ASSERT_EQ(game->revealedCubes.size(), 1u);
  EXPECT_EQ(game->score(), 0);

  engine::AudioLog::Clear();
  ASSERT_TRUE(Tap(*second));
  const std::int64_t expectedScore = c.kind == SecondTap::twin
                                         ? first->familyMemberIndex + 15
                                         : (c.kind == SecondTap::stranger ? -25 : 0);
  EXPECT_EQ(game->score(), expectedScore);
  test.world().RunFor(PictureSearch::kWrongPairShowSeconds + 0.25f);

  EXPECT_EQ(cubesBefore - Block().cubes.size(), static_cast<std::size_t>(c.cubesGone));
  EXPECT_EQ(FaceUpCount(), c.faceUpAfter);
  EXPECT_TRUE(game->revealedCubes.empty());
  EXPECT_EQ(game->selectedCube(), nullptr);
  ASSERT_NE(engine::AudioLog::Last(), nullptr);
  EXPECT_EQ(engine::AudioLog::Last()->clipName(), c.clip);
  EXPECT_FLOAT_EQ(engine::AudioLog::Last()->volume, c.volume);
  // A settled turn leaves every cube upright, whichever way it was turned.
  for (Cube* cube : Block().cubes) EXPECT_FALSE(cube->IsTurning());
}

INSTANTIATE_TEST_SUITE_P(
    Turns, SecondTapTest,
    ::testing::Values(SecondTap{"Twin", SecondTap::twin, 2, 0, "Magic Game Bell Item Touch 4", 1},
                      SecondTap{"Stranger", SecondTap::stranger, 0, 0, "BlockError", 0.75f},
                      SecondTap{"Itself", SecondTap::itself, 0, 0, "CubeDeselected", 1}),
    [](const auto& p) { return std::string(p.param.name); });

// Every tap in the second a wrong pair shows for is refused: a third cube, either cube of the
// pair, the chosen cube's preview.
TEST_F(PictureSearchTest, AWrongPairShowsForOneSecondAndEveryTapMeanwhileIsRefused) {
  Start();
  Cube* a = nullptr;
  Cube* b = nullptr;
  ASSERT_TRUE(VisibleMismatch(a, b));
  Cube* other = VisibleOther(*a, *b);
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(Tap(*a));
  test.world().RunFor(0.5f);  // the preview has grown in
  ASSERT_TRUE(player.Tap(*b));
  const float shownAt = engine::Time::time();
  ASSERT_EQ(game->score(), -25);

  const std::vector<std::function<bool()>> refusedTaps = {
      [&] { return player.Tap(*other); },
      [&] { return player.Tap(*a); },
      [&] { return player.Tap(*b); },
      [&] { return test.world().ClickByName("SelectedCube"); },
  };
  for (std::size_t i = 0; i < refusedTaps.size(); ++i) {
    engine::AudioLog::Clear();
    ASSERT_TRUE(refusedTaps[i]()) << "tap " << i;
    ASSERT_NE(engine::AudioLog::Last(), nullptr) << "tap " << i;
    EXPECT_EQ(engine::AudioLog::Last()->clipName(), "BlockError") << "tap " << i;
    EXPECT_FLOAT_EQ(engine::AudioLog::Last()->volume, 1.0f) << "tap " << i;
    EXPECT_EQ(game->score(), -25) << "tap " << i;
    EXPECT_EQ(FaceUpCount(), 2) << "tap " << i;
    EXPECT_TRUE(game->IsFaceUp(*a) && game->IsFaceUp(*b)) << "tap " << i;
    EXPECT_EQ(game->selectedCube(), a) << "tap " << i;
  }

  RunUntil(shownAt + PictureSearch::kWrongPairShowSeconds - kFrame);
  EXPECT_EQ(FaceUpCount(), 2);
  engine::AudioLog::Clear();
  test.world().Step();
  EXPECT_EQ(FaceUpCount(), 0);
  EXPECT_TRUE(ShowsHiddenLook(*a) && ShowsHiddenLook(*b));
  EXPECT_TRUE(game->revealedCubes.empty());
  EXPECT_EQ(game->selectedCube(), nullptr);
  EXPECT_EQ(engine::AudioLog::Count("BlockError"), 1u);
  EXPECT_EQ(game->score(), -25);
}

// Turning the chosen cube back costs 0, 1, 2, ... and never more than 25; any pair attempt
// starts the cost again from nothing. Both ways of turning back count: the cube tapped again,
// its preview tapped.
class TurnBackTest : public PictureSearchTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void TurnBack(Cube& cube) {
    ASSERT_TRUE(Tap(cube));
    if (GetParam() == std::string("cube")) {
      ASSERT_TRUE(Tap(cube));
    } else {
      test.world().RunFor(0.5f);  // the preview has grown in
      ASSERT_TRUE(test.world().ClickByName("SelectedCube"));
    }
    EXPECT_FALSE(game->IsFaceUp(cube));
    EXPECT_TRUE(game->revealedCubes.empty());
    EXPECT_EQ(game->selectedCube(), nullptr);
  }
};

TEST_P(TurnBackTest, CostsOneMoreEachTimeUpToTwentyFiveUntilAPairAttempt) {
  Start();
  Cube* a = nullptr;
  Cube* b = nullptr;
  ASSERT_TRUE(VisibleMismatch(a, b));
  std::int64_t expected = 0;
  for (int turnBack = 0; turnBack < 28; ++turnBack) {
    TurnBack(*a);
    expected -= std::min(turnBack, PictureSearch::kMostTurnBackPenalty);
    ASSERT_EQ(game->score(), expected) << "turn-back " << turnBack;
  }
  EXPECT_EQ(game->sameCubesClicked, PictureSearch::kMostTurnBackPenalty);

  ASSERT_TRUE(Tap(*a));
  ASSERT_TRUE(Tap(*b));
  expected -= 25;
  test.world().RunFor(PictureSearch::kWrongPairShowSeconds + 0.25f);
  EXPECT_EQ(game->sameCubesClicked, 0);
  TurnBack(*a);
  TurnBack(*a);
  EXPECT_EQ(game->score(), expected - 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, TurnBackTest, ::testing::Values("cube", "preview"),
                         [](const auto& p) { return std::string(p.param); });

// A matched pair is a pair attempt too: after it the next turn-back costs nothing again.
TEST_F(PictureSearchTest, AMatchStartsTheTurnBackCostAgainFromNothing) {
  Start();
  Cube* a = nullptr;
  Cube* b = nullptr;
  ASSERT_TRUE(VisibleMismatch(a, b));
  for (int turnBack = 0; turnBack < 4; ++turnBack) {
    ASSERT_TRUE(Tap(*a));
    ASSERT_TRUE(Tap(*a));
  }
  ASSERT_EQ(game->score(), -(0 + 1 + 2 + 3));
  Cube* c = nullptr;
  Cube* d = nullptr;
  ASSERT_TRUE(FindVisible(
      [&](const Cube& x, const Cube& y) { return &x != a && &y != a && x.Matches(y); }, c, d));
  ASSERT_TRUE(Tap(*c));
  ASSERT_TRUE(Tap(*d));
  // The first match of the play: its points, neither multiplied nor chained.
  const std::int64_t matched = -6 + d->familyMemberIndex + 15;
  ASSERT_EQ(game->score(), matched);
  for (const int cost : {0, 1}) {
    ASSERT_TRUE(Tap(*a));
    ASSERT_TRUE(Tap(*a));
    EXPECT_EQ(game->score(), matched - cost) << "the turn-back after the match costing " << cost;
  }
}

TEST_F(PictureSearchTest, TheTurnBackCostSurvivesARestart) {
  Start();
  Cube* a = nullptr;
  Cube* b = nullptr;
  ASSERT_TRUE(VisibleMismatch(a, b));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Tap(*a));
    ASSERT_TRUE(Tap(*a));
  }
  game->RestartGame();
  test.world().RunFor(game->gameType()->assembleDuration + 0.25f);
  EXPECT_EQ(game->sameCubesClicked, 3);
  EXPECT_EQ(game->score(), 0);
}

// However a Picture Search ends, the pool's cubes go on showing their designs in the next game;
// a wrong pair's turn-down belongs to the play it was made in.
struct Leaving {
  const char* name;
  std::function<void(PictureSearchTest&, PictureSearch&)> leave;
};

class LeavingTest : public PictureSearchTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeavingTest, TheNextGameShowsItsDesigns) {
  PictureSearch& search = Start();
  Cube* a = nullptr;
  Cube* b = nullptr;
  ASSERT_TRUE(VisibleMismatch(a, b));
  ASSERT_TRUE(Tap(*a));
  ASSERT_TRUE(Tap(*b));
  GetParam().leave(*this, search);
  test.world().RunFor(PictureSearch::kWrongPairShowSeconds + 0.25f);

  Game* next = StartGame(test.world(), {"StandardGame"});
  ASSERT_NE(next, nullptr);
  for (Cube* cube : next->gameBlock()->cubes) ASSERT_TRUE(ShowsDesign(*cube));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, LeavingTest,
    ::testing::Values(Leaving{"Abandoned",
                              [](PictureSearchTest&, PictureSearch& g) { g.Dispose(); }},
                      Leaving{"Won",
                              [](PictureSearchTest& fixture, PictureSearch& g) {
                                engine::HeadlessWorld& w = fixture.test.world();
                                w.RunFor(PictureSearch::kWrongPairShowSeconds);
                                PictureSearchPlayer(w).ClearBlock();
                                w.Step();
                                EXPECT_EQ(UIManager::GetState(), State::pointsGameWon);
                                g.Dispose();
                              }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PictureSearchTest, ARestartWithinTheShownSecondDropsTheOldPlaysTurnDown) {
  Start();
  Cube* a = nullptr;
  Cube* b = nullptr;
  ASSERT_TRUE(VisibleMismatch(a, b));
  ASSERT_TRUE(Tap(*a));
  ASSERT_TRUE(Tap(*b));
  game->RestartGame();
  EXPECT_TRUE(game->revealedCubes.empty());
  EXPECT_EQ(FaceUpCount(), 0);
  engine::AudioLog::Clear();
  test.world().RunFor(game->gameType()->assembleDuration + 0.25f);
  EXPECT_EQ(engine::AudioLog::Count("BlockError"), 0u);
  EXPECT_EQ(game->score(), 0);
  // The new play takes taps at once.
  Cube* c = nullptr;
  Cube* d = nullptr;
  ASSERT_TRUE(VisibleMatch(c, d));
  ASSERT_TRUE(Tap(*c));
  ASSERT_TRUE(Tap(*d));
  EXPECT_EQ(game->score(), c->familyMemberIndex + 15);
}

// A player who remembers what it has seen turned up clears the block and wins, on either shape.
class MemoryPlayerTest : public PictureSearchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MemoryPlayerTest, ClearsTheBlockAndWins) {
  game = dynamic_cast<PictureSearch*>(StartGame(test.world(), {"PictureSearch", GetParam()}));
  ASSERT_NE(game, nullptr);
  const std::size_t pairs = Block().cubes.size() / 2;
  PictureSearchPlayer memory(test.world());
  memory.ClearBlock();
  test.world().Step();
  EXPECT_TRUE(Block().cubes.empty());
  EXPECT_EQ(memory.pairsCleared(), static_cast<int>(pairs));
  EXPECT_GT(memory.wrongPairs(), 0);
  EXPECT_EQ(UIManager::GetState(), State::pointsGameWon);
  EXPECT_TRUE(Game::LastGameWon());
  EXPECT_EQ(game->totalScore(), game->score() + game->collectionBonus());
}

INSTANTIATE_TEST_SUITE_P(Shapes, MemoryPlayerTest, ::testing::Bool(),
                         [](const auto& p) { return std::string(p.param ? "Sphere" : "Cube"); });

}  // namespace
