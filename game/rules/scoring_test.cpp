// A points game's score, exactly: the quick-match multiplier at the edges of its window, the
// chain of matches at the edges of its period and threshold, what a tap on the selected cube
// costs, and the collection bonus on a deal fixed by the seed.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/random/random.h"
#include "engine/ui/canvas_group.h"
#include "game/block/cube.h"
#include "game/block/family.h"
#include "game/block/game_block.h"
#include "game/collection/collection_bonus_image.h"
#include "game/collection/compendium.h"
#include "game/rules/points_game.h"
#include "game/testing/game_starter.h"
#include "game/testing/game_test_world.h"

namespace {

// A 64th of a second: every moment of the game clock is exact, so are the gaps between taps.
constexpr float kFrame = 1.0f / 64.0f;

// The first pair the deal holds of design `member` in a family scored at the plain rate, with
// its design not collected yet: the bonus cases below each add copies of one such design.
std::pair<Cube*, Cube*> PlainPairOf(const std::vector<engine::Ref<Cube>>& cubes, int member) {
  for (Cube* first : cubes)
    for (Cube* second : cubes)
      if (first != second && first->familyMemberIndex == member &&
          first->family->scoreBonusMultiplier == 1 && !Compendium::IsArtifactDiscovered(*first) &&
          first->Matches(*second))
        return {first, second};
  return {nullptr, nullptr};
}

class ScoringTest : public ::testing::Test {
 protected:
  ScoringTest() {
    world.Step();
    game = static_cast<PointsGame*>(StartGame(world, {"StandardGame"}));
  }

  // Two cubes of one design still in the block, the first of the designs whose member index
  // satisfies `wanted`.
  template <class Wanted>
  bool FindPair(Wanted wanted, Cube*& a, Cube*& b) {
    const auto& cubes = game->gameBlock()->cubes;
    for (Cube* first : cubes) {
      if (!wanted(*first)) continue;
      for (Cube* second : cubes) {
        if (first != second && first->Matches(*second)) {
          a = first;
          b = second;
          return true;
        }
      }
    }
    return false;
  }

  // Taps a pair of any design; its points before the multiplier.
  int MatchAPair() {
    Cube* a = nullptr;
    Cube* b = nullptr;
    EXPECT_TRUE(FindPair([](const Cube&) { return true; }, a, b));
    a->ReportTap();
    b->ReportTap();
    return b->familyMemberIndex + 15;
  }

  GameTestWorld test{GameTestWorld::ShippedAssets(), kFrame};
  engine::HeadlessWorld& world = test.world();
  PointsGame* game = nullptr;
};

struct Match {
  float after;       // seconds since the previous match
  float multiplier;  // of the pair's points
  int chain;         // comboCount after the match
  int bonus;         // the chain's bonus
};

// The pair's points are multiplied by what is left of the ten seconds since the last match, but
// never by less than one; a match less than two seconds after the last continues the chain,
// whose third match and every later one add a thousand per match in the chain.
TEST_F(ScoringTest, PairsScoreExactlyByQuicknessAndChainAtTheEdges) {
  ASSERT_NE(game, nullptr);
  int achieved = 0;
  auto subscription = PointsGame::OnComboAchieved.Add([&](int chain) { achieved = chain; });
  const Match matches[] = {
      {0, 1, 1, 0},                  // the first match of a play
      {3, 7, 1, 0},                  // 10 - 3
      {8.5f, 1.5f, 1, 0},            // just inside the window
      {9, 1, 1, 0},                  // 10 - 9 is the floor itself
      {9.5f, 1, 1, 0},               // past it: the floor
      {12, 1, 1, 0},                 // long after
      {1.984375f, 8.015625f, 2, 0},  // a 64th inside the chain's two seconds
      {1.5f, 8.5f, 3, 3000},         // the third in the chain
      {1, 9, 4, 4000},
      {2, 8, 1, 0},  // exactly two seconds: a new chain
      {0.5f, 9.5f, 2, 0},
      {0.5f, 9.5f, 3, 3000},
  };
  for (const Match& m : matches) {
    SCOPED_TRACE(testing::Message() << "after " << m.after);
    world.RunFor(m.after);
    achieved = 0;
    const std::int64_t before = game->score();
    const int points = MatchAPair();
    EXPECT_EQ(game->score() - before,
              static_cast<std::int64_t>(m.multiplier * static_cast<float>(points)) + m.bonus);
    EXPECT_EQ(game->comboCount(), m.chain);
    EXPECT_EQ(achieved, m.bonus > 0 ? m.chain : 0);
  }
}

// Tapping the selected cube again, through the pointer, deselects it and changes nothing else:
// no score, no chain, no multiplier.
TEST_F(ScoringTest, ATapOnTheSelectedCubeCostsNothing) {
  ASSERT_NE(game, nullptr);
  MatchAPair();
  world.RunFor(1);
  const std::int64_t score = game->score();
  const int chain = game->comboCount();
  GameBlock& block = *game->gameBlock();
  for (Cube* cube : block.cubes) {
    const auto point = engine::HeadlessWorld::TapPointOf(cube->sceneObject());
    if (!point) continue;
    world.Click(*point);
    if (block.selectedCubes.size() != 1) continue;
    Cube* selected = block.selectedCubes.front();
    world.Click(*engine::HeadlessWorld::TapPointOf(selected->sceneObject()));
    ASSERT_TRUE(block.selectedCubes.empty()) << "the second tap deselects";
    break;
  }
  EXPECT_EQ(game->score(), score);
  EXPECT_EQ(game->comboCount(), chain);
  // The chain and the multiplier go on as if the taps had not been: the next match, still
  // within both windows, is the second of its chain.
  const std::int64_t before = game->score();
  const int points = MatchAPair();
  EXPECT_EQ(game->comboCount(), chain + 1);
  EXPECT_GT(game->score() - before, points);
}

// On a fixed deal: a design already collected earns, on top of its points, its collection
// bonus: trunc(points / 100 x chain x scoreBonus x min(copies, 40) x family multiplier).
TEST(CollectionBonusTest, ACollectedDesignEarnsItsBonusOnAFixedDeal) {
  struct Case {
    int member;
    int copies;
    std::int64_t bonus;
  };
  const Case cases[] = {
      {0, 1, 18},     // 15 / 100 x 120
      {5, 3, 96},     // 20 / 100 x 160 x 3
      {0, 100, 720},  // copies count up to 40: 15 / 100 x 120 x 40
  };
  GameTestWorld test;
  test.world().Step();
  engine::Random::InitState(20240611);
  auto* game = static_cast<PointsGame*>(StartGame(test.world(), {"StandardGame"}));
  ASSERT_NE(game, nullptr);
  std::int64_t total = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "member " << c.member << ", " << c.copies << " copies");
    const auto [a, b] = PlainPairOf(game->gameBlock()->cubes, c.member);
    ASSERT_NE(a, nullptr) << "the seed deals no such pair";
    Compendium::AddItem(*a, c.copies);
    test.world().RunFor(10);  // the first match of its chain, with no quick-match multiplier
    const engine::CanvasGroup& flash = *CollectionBonusImage::instance()->canvasGroup;
    EXPECT_EQ(flash.alpha(), 0) << "the flash rests invisible";
    a->ReportTap();
    b->ReportTap();
    ASSERT_EQ(game->comboCount(), 1);
    total += c.bonus;
    EXPECT_EQ(game->collectionBonus(), total);
    test.world().RunFor(CollectionBonusImage::kFadeInDuration);
    EXPECT_NEAR(flash.alpha(), 1, 0.05) << "the bonus flashes";
  }
}

// The bonus is truncated toward zero only once, from the pair's points before their own
// truncation: by the quick-match multiplier's fraction and by the chain it continues.
TEST(CollectionBonusTest, IsTruncatedOnceFromThePairsUntruncatedPoints) {
  struct Case {
    float after;  // seconds since the previous match
    int member;
    std::int64_t bonus;
  };
  const Case cases[] = {
      {10, 3, 25},     // 18 / 100 x 144 = 25.92, not 26
      {2.5f, 0, 135},  // 7.5 x 15 = 112.5 points (112 scored): 112.5 / 100 x 120
      {1, 1, 368},     // 9 x 16 = 144 points, the chain's second: 144 / 100 x 2 x 128 = 368.64
  };
  GameTestWorld test{GameTestWorld::ShippedAssets(), kFrame};
  test.world().Step();
  engine::Random::InitState(20240611);
  auto* game = static_cast<PointsGame*>(StartGame(test.world(), {"StandardGame"}));
  ASSERT_NE(game, nullptr);
  std::int64_t total = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "member " << c.member << ", " << c.after << " s after");
    const auto [a, b] = PlainPairOf(game->gameBlock()->cubes, c.member);
    ASSERT_NE(a, nullptr) << "the seed deals no such pair";
    Compendium::AddItem(*a, 1);
    test.world().RunFor(c.after);
    a->ReportTap();
    b->ReportTap();
    total += c.bonus;
    EXPECT_EQ(game->collectionBonus(), total);
  }
}

}  // namespace
