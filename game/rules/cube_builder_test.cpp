// Cube Builder played through the pointer: the block queued in build order and shown batch by
// batch, batches at their shrinking intervals and at once when no pair shows, matched pairs
// queued again near their places, the batch bonus, the win when the whole block shows, and a
// paused game bringing no batch. The clock steps in 64ths of a second, so every time is exact.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/random/random.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/game_time.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/collection/compendium.h"
#include "game/rules/cube_builder.h"
#include "game/rules/game_type.h"
#include "game/rules/hearing.h"
#include "game/screens/ui_manager.h"
#include "game/testing/cube_builder_player.h"
#include "game/testing/game_starter.h"
#include "game/testing/game_test_world.h"
#include "game/testing/headless_player.h"
#include "game/testing/screen_driver.h"

namespace {

constexpr float kFrame = 1.0f / 64.0f;
constexpr std::uint32_t kSeed = 0xB10C5EED;
constexpr int kBlockCubes = 216;

// Which shell of the build a block place lies in: its distance from the centre cube, counted
// in whole cubes along the farthest axis.
int ShellOf(const Cube& cube) {
  const glm::vec3 d = cube.transform().localPosition() - GameBlock::CUBE_OFFSET;
  return static_cast<int>(std::lround(std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)})));
}

// The first face of its shell, in the build's face order (up, down, left, right, forward,
// back), that a place lies on.
int FaceOf(const Cube& cube) {
  const glm::vec3 d = cube.transform().localPosition() - GameBlock::CUBE_OFFSET;
  const float shell = static_cast<float>(ShellOf(cube));
  const bool onFace[] = {d.y == shell, d.y == -shell, d.x == -shell,
                         d.x == shell, d.z == shell,  d.z == -shell};
  for (int face = 0; face < 6; ++face)
    if (onFace[face]) return face;
  return 6;
}

bool Showing(const Cube& cube) {
  return cube.sceneObject().activeSelf();
}

// Whether two showing cubes of the block have one design, counted from the block itself.
bool PairShowing(const GameBlock& block) {
  std::set<int> designs;
  for (const Cube* cube : block.cubes)
    if (Showing(*cube) && !designs.insert(cube->textureIndex()).second) return true;
  return false;
}

int QueueIndex(const CubeBuilder& game, const Cube* cube) {
  const auto& queue = game.inactiveFaceCubes();
  const auto found = std::find(queue.begin(), queue.end(), cube);
  return found == queue.end() ? -1 : static_cast<int>(found - queue.begin());
}

// Notes, every frame after the game's own, each batch and what came before it.
class BatchWatch : public engine::Component {
 public:
  struct Batch {
    float time;
    int shown;            // cubes switched on by it
    float intervalGiven;  // by the batch before (or the first batch)
    float sinceLastMatchOrBatch;
    bool pairShowingBefore;  // at the frame before it
  };

  CubeBuilder* game = nullptr;
  std::vector<Batch> batches;

  // The first batch came with the block, at `createdAt`.
  void Begin(float createdAt) {
    rounds_ = game->rounds();
    lastBatch_ = createdAt;
    interval_ = game->nextInsertionTime() - createdAt;
    pairs_ = Game::PairMatched.Add([this](Cube*, Cube*) { lastMatch_ = engine::Time::time(); });
  }

 protected:
  void OnTick() override {
    GameBlock* block = game->gameBlock();
    if (!block) return;
    const float now = engine::Time::time();
    if (game->rounds() != rounds_) {
      rounds_ = game->rounds();
      batches.push_back({now, static_cast<int>(game->insertedCubes().size()), interval_,
                         now - std::max(lastBatch_, lastMatch_), pairShowing_});
      lastBatch_ = now;
      interval_ = game->nextInsertionTime() - now;
    }
    pairShowing_ = PairShowing(*block);
  }

 private:
  int rounds_ = 0;
  float lastBatch_ = 0;
  float lastMatch_ = 0;
  float interval_ = 0;
  bool pairShowing_ = true;
  engine::Subscription pairs_;
};

class CubeBuilderTest : public ::testing::Test {
 protected:
  CubeBuilderTest() {
    world.Step();
    engine::Random::InitState(kSeed);
    createdAt = engine::Time::time();
    game = static_cast<CubeBuilder*>(StartGame(world, {"CubeBuilder"}));
  }

  GameBlock& block() { return *game->gameBlock(); }

  // Taps a pair that shows, turning the block as a player would; false when none shows.
  bool MatchAShowingPair() {
    for (int turn = 0; turn <= 6; ++turn) {
      Cube* a = nullptr;
      Cube* b = nullptr;
      if (hand.FindVisiblePair(a, b)) return hand.Tap(*a) && hand.Tap(*b);
      hand.TurnBlock();
    }
    return false;
  }

  // Frames until the next batch has come, and its cubes have flown in when `landed`.
  void RunUntilBatch(bool landed = true) {
    const int rounds = game->rounds();
    while (game->rounds() == rounds && UIManager::GetState() == UIManager::State::gameInProgress)
      world.Step();
    if (landed) world.RunFor(CubeBuilder::kBatchAssembleDuration);
  }

  GameTestWorld test{GameTestWorld::ShippedAssets(), kFrame};
  engine::HeadlessWorld& world = test.world();
  HeadlessPlayer hand{world};
  float createdAt = 0;
  CubeBuilder* game = nullptr;
};

// Every cube of the block is queued once: the centre, the 26 round it, the 98 of the next
// shell, the other 91; the first batch shows 24 from the queue's front and the rest wait
// switched off, in shell order, each shell face by face, each face in the block's own order.
TEST_F(CubeBuilderTest, TheBlockIsQueuedInBuildOrderAndItsFirstBatchShowsTheCore) {
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(block().cubes.size(), static_cast<std::size_t>(kBlockCubes));
  EXPECT_EQ(game->activeFaceCubes().size(), 24u);
  EXPECT_EQ(game->inactiveFaceCubes().size(), 192u);

  // Its first 18 came from the queue's first three, the other 6 from its places 4 to 7.
  std::map<int, int> perShell;
  std::set<const Cube*> seen;
  for (std::size_t i = 0; i < game->activeFaceCubes().size(); ++i) {
    const CubeBuilder::ActivatedCubesInfo& info = game->activeFaceCubes()[i];
    EXPECT_TRUE(Showing(*info.cube));
    if (i < 18) {
      EXPECT_LT(info.originalIndex, 3) << i;
    } else {
      EXPECT_TRUE(info.originalIndex >= 4 && info.originalIndex < 8) << i;
    }
    seen.insert(info.cube);
    ++perShell[ShellOf(*info.cube)];
  }
  std::map<const Cube*, std::size_t> blockOrder;
  for (std::size_t i = 0; i < block().cubes.size(); ++i) blockOrder[block().cubes[i]] = i;
  using BuildKey = std::tuple<int, int, std::size_t>;
  BuildKey previous{-1, 0, 0};
  for (const Cube* cube : game->inactiveFaceCubes()) {
    EXPECT_FALSE(Showing(*cube));
    EXPECT_TRUE(seen.insert(cube).second) << "queued twice";
    ++perShell[ShellOf(*cube)];
    const BuildKey key{ShellOf(*cube), FaceOf(*cube), blockOrder.at(cube)};
    EXPECT_LT(previous, key) << "out of build order";
    previous = key;
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kBlockCubes));
  EXPECT_EQ(perShell, (std::map<int, int>{{0, 1}, {1, 26}, {2, 98}, {3, 91}}));
}

// The face directions, and nothing for a value outside them.
TEST(CubeBuilderFaces, EachDirectionPointsAtItsFace) {
  using Direction = CubeBuilder::Direction;
  const std::pair<Direction, glm::vec3> faces[] = {{Direction::up, {0, 1, 0}},
                                                   {Direction::down, {0, -1, 0}},
                                                   {Direction::left, {-1, 0, 0}},
                                                   {Direction::right, {1, 0, 0}},
                                                   {Direction::forward, {0, 0, 1}},
                                                   {Direction::back, {0, 0, -1}},
                                                   {static_cast<Direction>(6), {0, 0, 0}}};
  for (const auto& [direction, centre] : faces)
    EXPECT_EQ(CubeBuilder::GetFaceCentre(direction), centre) << static_cast<int>(direction);
}

struct SizeCase {
  int size;
  std::size_t queuedAtFirst;  // queued before the first batch
};

// An even block of at most 6 is queued whole; an odd one has no cube on the build lattice, so
// it queues nothing and is won at the first check, with a score that does not count.
class CubeBuilderSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CubeBuilderSizeTest, EveryCubeOfTheLatticeIsQueued) {
  GameTestWorld test{GameTestWorld::ShippedAssets(), kFrame};
  test.world().Step();
  GameType* type = GameType::Find("CubeBuilder");
  ASSERT_NE(type, nullptr);
  type->blockSize = GetParam().size;
  auto* game = static_cast<CubeBuilder*>(StartGame(test.world(), {"CubeBuilder"}));
  ASSERT_NE(game, nullptr);
  const std::size_t queued = game->activeFaceCubes().size() + game->inactiveFaceCubes().size();
  EXPECT_EQ(queued, GetParam().queuedAtFirst);
  if (queued == 0) {
    EXPECT_EQ(UIManager::GetState(), UIManager::State::pointsGameWon);
    EXPECT_EQ(game->score(), 0);
    EXPECT_FALSE(game->scoreResult().isLegal);
    EXPECT_TRUE(Game::LastGameWon());
  } else {
    EXPECT_EQ(UIManager::GetState(), UIManager::State::gameInProgress);
    EXPECT_EQ(game->activeFaceCubes().size(), std::min<std::size_t>(24, queued));
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CubeBuilderSizeTest,
                         ::testing::Values(SizeCase{4, 64}, SizeCase{5, 0}, SizeCase{6, 216}),
                         [](const ::testing::TestParamInfo<SizeCase>& param) {
                           return "Size" + std::to_string(param.param.size);
                         });

// A won play's total is its points and its collection bonus together, and the total is what
// competes with the record: a block of four, every design of it already collected, built and
// cleared by the bot.
TEST(CubeBuilderTotal, TheWonTotalCountsTheCollectionBonus) {
  GameTestWorld test{GameTestWorld::ShippedAssets(), kFrame};
  test.world().Step();
  engine::Random::InitState(kSeed);
  GameType::Find("CubeBuilder")->blockSize = 4;
  auto* game = static_cast<CubeBuilder*>(StartGame(test.world(), {"CubeBuilder"}));
  ASSERT_NE(game, nullptr);
  for (Cube* cube : game->gameBlock()->cubes)
    if (!Compendium::IsArtifactDiscovered(*cube)) Compendium::AddItem(*cube);
  // The play as it stood when it was won: the won window counts the bonus into the score after.
  std::int64_t points = 0;
  std::int64_t bonus = 0;
  auto won = Game::GameWon.Add([&](Game*) {
    points = game->score();
    bonus = game->collectionBonus();
  });
  CubeBuilderPlayer player(test.world(), *game);
  ASSERT_TRUE(player.PlayToEnd().ended);
  ASSERT_EQ(UIManager::GetState(), UIManager::State::pointsGameWon);
  ASSERT_GT(bonus, 0);
  EXPECT_EQ(game->totalScore(), points + bonus);
  EXPECT_TRUE(game->scoreResult().isLegal);
  EXPECT_EQ(game->scoreResult().newHighScore, points + bonus);
}

// With every showing pair matched, the check five seconds after the last match finds none and
// a batch comes on the very next frame; with one pair left showing, the same check brings
// nothing and the batch waits for its time.
TEST_F(CubeBuilderTest, ABatchComesTheFrameAfterACheckThatFindsNoPairShowing) {
  for (const int pairsLeft : {1, 0}) {
    SCOPED_TRACE(pairsLeft);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(UIManager::GetState(), UIManager::State::gameInProgress);
    // Match until only `pairsLeft` showing pairs remain (designs shown three times count one).
    auto showingPairs = [&] {
      std::map<int, int> counts;
      for (const auto& info : game->activeFaceCubes()) ++counts[info.cube->textureIndex()];
      int pairs = 0;
      for (const auto& [design, count] : counts) pairs += count / 2;
      return pairs;
    };
    while (showingPairs() > pairsLeft) ASSERT_TRUE(MatchAShowingPair());
    ASSERT_EQ(game->HasPair(), pairsLeft > 0);
    const int rounds = game->rounds();
    const float checkAt = game->nextPairCheckTime();
    ASSERT_LT(engine::Time::time(), checkAt);
    ASSERT_LT(checkAt, game->nextInsertionTime());
    while (engine::Time::time() < checkAt) {
      world.Step();
      ASSERT_EQ(game->rounds(), rounds) << "a batch before the check";
    }
    world.Step();
    EXPECT_EQ(game->rounds(), pairsLeft > 0 ? rounds : rounds + 1);
    if (pairsLeft > 0) {
      // Let the timed batch come, and its cubes land, for the next case.
      RunUntilBatch();
    }
  }
}

// A whole seeded game through the bot: every batch comes either exactly at its interval (20 s,
// then half a second less each time down to 2 s, then 0.2 s less down to 0.2 s) or on the frame
// after a check, five seconds after the last match or batch, that found no pair showing; each
// timed batch shows 10 to 12 cubes. The game ends won with the whole block showing.
TEST_F(CubeBuilderTest, ASeededBotGameBatchesOnTimeOrWhenNoPairShowsAndEndsWon) {
  ASSERT_NE(game, nullptr);
  auto* watch = engine::SceneObject::Create("BatchWatch")->AddComponent<BatchWatch>();
  watch->game = game;
  watch->Begin(createdAt);
  CubeBuilderPlayer player(world, *game);
  const CubeBuilderPlayer::Play play = player.PlayToEnd();
  world.Step();

  ASSERT_TRUE(play.ended);
  EXPECT_EQ(UIManager::GetState(), UIManager::State::pointsGameWon);
  EXPECT_TRUE(Game::LastGameWon());
  EXPECT_TRUE(game->inactiveFaceCubes().empty());
  EXPECT_EQ(game->activeFaceCubes().size(), static_cast<std::size_t>(kBlockCubes));
  EXPECT_TRUE(std::all_of(block().cubes.begin(), block().cubes.end(),
                          [](const Cube* cube) { return Showing(*cube); }));
  EXPECT_EQ(game->selectedCube(), nullptr);
  EXPECT_TRUE(block().selectedCubes.empty());
  EXPECT_EQ(game->totalScore(), game->score() + game->collectionBonus());
  EXPECT_TRUE(game->scoreResult().isLegal);
  EXPECT_GT(play.pairsTapped, 100);
  // The won window says what the player did: built the block, which now stands whole.
  world.RunFor(0.5f);
  EXPECT_EQ(ScreenDriver(world).TextOf("PointsWonTitle"), "You built the block!");

  float expectedDelay = 20;
  int timed = 0;
  int atOnce = 0;
  const auto& batches = watch->batches;
  ASSERT_FALSE(batches.empty());
  for (std::size_t i = 0; i < batches.size(); ++i) {
    const BatchWatch::Batch& batch = batches[i];
    SCOPED_TRACE("batch " + std::to_string(i + 1) + " at " + std::to_string(batch.time));
    EXPECT_NEAR(batch.intervalGiven, expectedDelay, 1e-4f);
    const float since = batch.time - (i == 0 ? createdAt : batches[i - 1].time);
    if (since >= expectedDelay - 1e-4f) {
      EXPECT_LT(since, expectedDelay + kFrame + 1e-4f) << "late";
      ++timed;
    } else {
      EXPECT_FALSE(batch.pairShowingBefore) << "early with a pair showing";
      EXPECT_GE(batch.sinceLastMatchOrBatch, 5.0f) << "early";
      ++atOnce;
    }
    const bool last = i + 1 == batches.size();
    if (!last) {
      EXPECT_TRUE(batch.shown >= 10 && batch.shown <= 12) << batch.shown;
    }
    expectedDelay = std::max(expectedDelay - (expectedDelay > 2.0f ? 0.5f : 0.2f), 0.2f);
  }
  EXPECT_GT(timed, 0);
  EXPECT_GT(atOnce, 0);
  EXPECT_NEAR(expectedDelay, 0.2f, 1e-4f) << "the intervals did not reach their shortest";
}

// A matched pair leaves the view but stays in the block: the tapped cube, then the chosen one,
// goes back into the queue where it was taken from, or at the end when the queue has grown
// shorter than that. Checked at every match of a seeded game, so both cases occur.
TEST_F(CubeBuilderTest, AMatchedPairIsQueuedAgainWhereItWasTakenFromOrAtTheEnd) {
  ASSERT_NE(game, nullptr);
  struct Expected {
    const Cube* cube;
    int index;
  };
  std::vector<Expected> expected;
  int atTheirPlace = 0;
  int atTheEnd = 0;
  auto before = Game::PairMatched.Add(Hearing::PairMatched::block - 1, [&](Cube* chosen,
                                                                           Cube* tapped) {
    expected.clear();
    int queued = static_cast<int>(game->inactiveFaceCubes().size());
    for (const Cube* cube : {static_cast<const Cube*>(tapped), static_cast<const Cube*>(chosen)}) {
      const auto* info = CubeBuilder::ActivatedCubesInfo::Find(cube, game->activeFaceCubes());
      ASSERT_NE(info, nullptr);
      const int index = std::min(info->originalIndex, queued);
      (index < info->originalIndex ? atTheEnd : atTheirPlace)++;
      // The chosen cube goes in after the tapped one, which may shift it on by one.
      for (Expected& earlier : expected)
        if (earlier.index >= index) ++earlier.index;
      expected.push_back({cube, index});
      ++queued;
    }
  });
  int checked = 0;
  auto after = Game::PairMatched.Add([&](Cube* chosen, Cube* tapped) {
    for (const Expected& e : expected) EXPECT_EQ(QueueIndex(*game, e.cube), e.index);
    for (const Cube* cube : {chosen, tapped}) {
      EXPECT_FALSE(Showing(*cube));
      EXPECT_EQ(CubeBuilder::ActivatedCubesInfo::Find(cube, game->activeFaceCubes()), nullptr);
      EXPECT_NE(std::find(block().cubes.begin(), block().cubes.end(), cube), block().cubes.end())
          << "given back to the pool";
      EXPECT_EQ(cube->transform().parent(), block().cubesHolder);
    }
    ++checked;
  });
  // A minute of quick play, then none until the queue is short and a pair shown from deeper in
  // it than it now reaches is matched.
  CubeBuilderPlayer player(world, *game);
  CubeBuilderPlayer::Play play;
  while (engine::Time::time() < 60) player.PlayOnce(play);
  while (game->inactiveFaceCubes().size() > 20) RunUntilBatch();
  ASSERT_EQ(UIManager::GetState(), UIManager::State::gameInProgress);
  // Looking for a pair first lets the hand see the block as it stands now.
  Cube* anyFirst = nullptr;
  Cube* anySecond = nullptr;
  hand.FindVisiblePair(anyFirst, anySecond);
  const int queued = static_cast<int>(game->inactiveFaceCubes().size());
  bool late = false;
  for (const auto& a : game->activeFaceCubes()) {
    for (const auto& b : game->activeFaceCubes()) {
      if (late || a.cube == b.cube || !a.cube->Matches(*b.cube) || a.originalIndex <= queued)
        continue;
      if (!hand.Tap(*a.cube)) break;
      late = hand.Tap(*b.cube);
      if (!late) hand.Tap(*a.cube);
    }
  }
  ASSERT_TRUE(late) << "no pair shown from deep in the queue shows";
  EXPECT_GT(checked, 10);
  EXPECT_GT(atTheirPlace, 0);
  EXPECT_GT(atTheEnd, 0);
}

// Between two batches every cube matched counts 35 points times the batches before: nothing at
// the first timed batch, 1 x 6 x 35 = 210 at the second for three pairs, 2 x 2 x 35 = 140 at
// the third for one.
TEST_F(CubeBuilderTest, TheBatchBonusPaysForTheCubesMatchedSinceTheLastBatch) {
  ASSERT_NE(game, nullptr);
  struct Round {
    int pairs;
    std::int64_t bonus;
  };
  for (const Round round : {Round{2, 0}, Round{3, 210}, Round{1, 140}}) {
    SCOPED_TRACE(round.pairs);
    for (int pair = 0; pair < round.pairs; ++pair) ASSERT_TRUE(MatchAShowingPair());
    EXPECT_EQ(game->blocksRemovedThisRound(), 2 * round.pairs);
    const int rounds = game->rounds();
    std::int64_t scoreBefore = game->score();
    while (game->rounds() == rounds) {
      scoreBefore = game->score();
      world.Step();
    }
    EXPECT_EQ(game->score() - scoreBefore, round.bonus);
    EXPECT_EQ(game->blocksRemovedThisRound(), 0);
    world.RunFor(CubeBuilder::kBatchAssembleDuration);
  }
}

// A wrong pair costs 25 and queues nothing; the chosen cube tapped again is let go for free.
TEST_F(CubeBuilderTest, AWrongPairCostsAndTheChosenCubeTappedAgainIsLetGo) {
  ASSERT_NE(game, nullptr);
  // A showing cube chosen, then a showing cube of another design.
  Cube* first = nullptr;
  for (const auto& info : game->activeFaceCubes())
    if (!first && hand.Tap(*info.cube)) first = info.cube;
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(game->selectedCube(), first);
  bool tapped = false;
  for (const auto& info : game->activeFaceCubes())
    if (!tapped && !info.cube->Matches(*first)) tapped = hand.Tap(*info.cube);
  ASSERT_TRUE(tapped);
  EXPECT_EQ(game->score(), -25);
  EXPECT_EQ(game->activeFaceCubes().size(), 24u);
  EXPECT_EQ(game->blocksRemovedThisRound(), 0);
  EXPECT_EQ(game->selectedCube(), nullptr);
  ASSERT_TRUE(hand.Tap(*first));
  ASSERT_TRUE(hand.Tap(*first));
  EXPECT_EQ(game->selectedCube(), nullptr);
  EXPECT_EQ(game->score(), -25);
}

// Batches alone build the whole block in the end; a cube still chosen then is let go with the
// play, and none can be chosen after it, so nothing pulses behind the won window.
TEST_F(CubeBuilderTest, TheBlockBuiltWhileACubeIsChosenEndsTheChoice) {
  ASSERT_NE(game, nullptr);
  Cube* chosen = nullptr;
  for (const auto& info : game->activeFaceCubes())
    if (!chosen && hand.Tap(*info.cube)) chosen = info.cube;
  ASSERT_NE(chosen, nullptr);
  while (!Game::LastGameWon()) world.Step();
  // A tap that comes in before the won window is up chooses nothing.
  chosen->ReportTap();
  while (UIManager::GetState() == UIManager::State::gameInProgress) world.Step();
  EXPECT_EQ(UIManager::GetState(), UIManager::State::pointsGameWon);
  EXPECT_EQ(game->activeFaceCubes().size(), static_cast<std::size_t>(kBlockCubes));
  EXPECT_EQ(game->selectedCube(), nullptr);
  EXPECT_TRUE(block().selectedCubes.empty());
  EXPECT_EQ(chosen->transform().localScale(), glm::vec3(1.0f));
}

// A pause, and the instructions read through the menus, hold the game's clock: the batch that
// was due comes as late as the game was held, and the pair check with it.
TEST(CubeBuilderHeldClock, APauseBringsNoBatch) {
  GameTestWorld test{GameTestWorld::ShippedAssets(), kFrame};
  engine::HeadlessWorld& world = test.world();
  world.Step();
  ScreenDriver screens(world);
  ASSERT_TRUE(screens.StartThroughMenus({"CubeBuilder"}));
  auto* game = dynamic_cast<CubeBuilder*>(Game::current());
  ASSERT_NE(game, nullptr);
  const float dueBefore = game->nextInsertionTime();
  const float checkBefore = game->nextPairCheckTime();
  ASSERT_TRUE(screens.Tap("GamePause"));
  ASSERT_TRUE(screens.WaitForState(UIManager::State::gamePaused));
  const float pausedAt = engine::Time::time();
  world.RunFor(30);
  ASSERT_TRUE(screens.Tap("PausedResume"));
  ASSERT_TRUE(screens.WaitForState(UIManager::State::gameInProgress));
  const float held = engine::Time::time() - pausedAt;
  EXPECT_GE(held, 30.0f);
  EXPECT_EQ(game->rounds(), 0);
  EXPECT_NEAR(game->nextInsertionTime() - dueBefore, held, 2 * kFrame);
  EXPECT_NEAR(game->nextPairCheckTime() - checkBefore, held, 2 * kFrame);
}

// Play again rebuilds the block and builds it up from the centre again.
TEST_F(CubeBuilderTest, ARestartQueuesTheNewBlockAfresh) {
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(MatchAShowingPair());
  RunUntilBatch();
  game->RestartGame();
  world.RunFor(2.25f);
  EXPECT_EQ(game->rounds(), 0);
  EXPECT_EQ(game->score(), 0);
  EXPECT_EQ(game->activeFaceCubes().size(), 24u);
  EXPECT_EQ(game->inactiveFaceCubes().size(), 192u);
  EXPECT_EQ(block().cubes.size(), static_cast<std::size_t>(kBlockCubes));
  for (const auto& info : game->activeFaceCubes()) {
    EXPECT_TRUE(Showing(*info.cube));
    EXPECT_EQ(info.cube->transform().localScale(), glm::vec3(1.0f));
  }
}

}  // namespace
