/*
 * Checks the collection against the real catalogue: unlock goals, the order and dates of records,
 * and the bonus for copies held. Each test gets a fresh world whose pool is built in the fixture's
 * constructor, because the tests collect designs through the pool's cubes. Quantities go in
 * through Compendium and are read back through the requirements, the record list or the game's
 * bonus.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "game/block/cube.h"
#include "game/block/cubes_collection.h"
#include "game/collection/collected_family_unlock_requirement.h"
#include "game/collection/collected_quality_unlock_requirement.h"
#include "game/collection/compendium.h"
#include "game/rules/game.h"
#include "game/testing/game_test_world.h"

namespace {

class CollectionTest : public ::testing::Test {
 protected:
  CollectionTest() {
    world.world().Step();
    CubesCollection::CubesByFamilyName();  // the pool, and with it the exemplar of every design
  }

  CubesCollection& catalogue() { return *CubesCollection::Instance(); }
  void CollectFamily(const std::string& name, int qty) {
    // Gives every design of the family the same quantity, so the family's smallest holding rises
    // by `qty`.
    for (Cube* cube : catalogue().GetFamilyMembers(name)) Compendium::AddItem(*cube, qty);
  }

  GameTestWorld world;
};

TEST_F(CollectionTest, AFamilyOpensWhenEveryDesignOfItsGoalIsHeld) {
  Family* sweets = catalogue().GetFamily("Sweet Shop");
  ASSERT_NE(sweets, nullptr);
  EXPECT_FALSE(sweets->unlocked());
  EXPECT_EQ(sweets->lockedMessage(),
            "Collect at least 1 each of every Fruit Bowl to unlock this page.");
  EXPECT_EQ(catalogue().UnlockedFamiliesCount(), 3);

  // One of each is exactly the goal, so taking a single copy away below brings the smallest
  // holding back to 0.
  CollectFamily("Fruit Bowl", 1);
  EXPECT_TRUE(sweets->unlocked());
  EXPECT_EQ(catalogue().UnlockedFamiliesCount(), 4);
  // Selling one design locks the family again.
  Compendium::RemoveItem(*catalogue().GetFamilyMembers("Fruit Bowl").back());
  EXPECT_FALSE(sweets->unlocked());
}

TEST_F(CollectionTest, QualityGoalsCountEveryFamilyOfTheQuality) {
  CollectedQualityUnlockRequirement rare;
  rare.requiredFamilyQuality = Family::Quality::Epic;
  rare.requiredAmount = 3;
  EXPECT_EQ(rare.lockedMessage(),
            "Collect at least 3 each of every Epic food family to unlock this page.");
  // Nothing has been collected yet, so the smallest holding is 0, which still satisfies 0 >= 0.
  rare.requiredAmount = 0;
  EXPECT_TRUE(rare.CanUnlock()) << "a goal of nothing is always met";

  // The quality is left at its default, Common. Three families have it, and the goal is met only
  // when the last of them, Bakery, is complete.
  CollectedQualityUnlockRequirement common;
  common.requiredAmount = 1;
  CollectFamily("Fruit Bowl", 1);
  CollectFamily("Vegetable Garden", 1);
  EXPECT_FALSE(common.CanUnlock()) << "one common family is still missing";
  CollectFamily("Bakery", 1);
  EXPECT_TRUE(common.CanUnlock());

  CollectedFamilyUnlockRequirement unknown;
  unknown.requiredFamilyName = "No Such Family";
  EXPECT_FALSE(unknown.CanUnlock());
}

TEST_F(CollectionTest, RecordsKeepTheOrderTheyWereAddedIn) {
  const auto& designs = CubesCollection::cubes();
  // The list below reaches up to index 60, so at least 61 designs are needed.
  ASSERT_GT(designs.size(), 60u);
  // Deliberately out of catalogue order: a list sorted by design would fail the checks below.
  const std::size_t order[] = {50, 3, 20, 60, 0};
  for (const std::size_t design : order) Compendium::AddItem(*designs[design]);
  Compendium::AddItem(*designs[3]);  // a second copy keeps the record where it is
  const std::vector<CollectedItem> records = Compendium::collectionList();
  ASSERT_EQ(records.size(), std::size(order));
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    const Cube& cube = *designs[order[i]];
    EXPECT_EQ(records[i].familyName, cube.family->familyName);
    EXPECT_EQ(records[i].familyIndex, cube.familyMemberIndex);
    // Design 3 was added twice and the others once.
    EXPECT_EQ(records[i].qty, order[i] == 3 ? 2 : 1);
  }
}

TEST_F(CollectionTest, ARecordIsDatedTheStartOfTheLocalDayItWasFirstCollected) {
  constexpr std::int64_t kHour = engine::DateTime::kTicksPerHour;
  struct Case {
    const char* name;
    engine::DateTime utcNow;
    std::int64_t zoneOffset;
    int year, month, day;
  };
  // The offset moves the day both ways: 23:30 on 4 March plus 2 hours is 01:30 on the 5th, and
  // 01:00 on 1 January minus 5 hours is 20:00 on 31 December of the year before.
  const Case cases[] = {
      {"afternoon", engine::DateTime(2024, 3, 5, 15, 45, 10, engine::DateTimeKind::Utc), 0, 2024, 3,
       5},
      {"local day already the next", engine::DateTime(2024, 3, 4, 23, 30, 0), 2 * kHour, 2024, 3,
       5},
      {"local day still the last", engine::DateTime(2024, 1, 1, 1, 0, 0), -5 * kHour, 2023, 12, 31},
  };
  std::size_t design = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case takes a design not yet collected, since an existing record would keep its old
    // date. The records add up over the cases, so their count equals `design` and the newest is
    // the last.
    Cube& cube = *CubesCollection::cubes()[design++];
    auto clock = std::make_shared<engine::FixedClock>(c.utcNow, c.zoneOffset);
    engine::Clock::SetCurrent(clock);
    Compendium::AddItem(cube);
    // Three days in seconds, enough to change the local date in each case.
    clock->Advance(3 * 24 * 3600.0);
    Compendium::AddItem(cube);  // days later: the record keeps its first date
    const std::vector<CollectedItem> records = Compendium::collectionList();
    ASSERT_EQ(records.size(), design);
    const CollectedItem& record = records.back();
    EXPECT_EQ(record._dateDiscovered,
              engine::DateTime(c.year, c.month, c.day, engine::DateTimeKind::Local).ToBinary());
    const engine::DateTime date = engine::DateTime::FromBinary(record._dateDiscovered);
    EXPECT_EQ(date.Kind(), engine::DateTimeKind::Local);
    // Hour and minute are both zero only at midnight, the start of the day.
    EXPECT_EQ(date.Hour() * 60 + date.Minute(), 0);
  }
}

TEST_F(CollectionTest, CollectionBonusCountsAtMostFortyCopies) {
  Cube& cube = *catalogue().GetFamilyMembers("Fruit Bowl").front();
  EXPECT_EQ(Game::CalculateCollectionBonus(cube), 0);
  Compendium::AddItem(cube, 1);
  EXPECT_FLOAT_EQ(Game::CalculateCollectionBonus(cube), 120);  // no game: a factor of one
  // Brings the holding to 100 copies, of which 40 count: 120 * 40 = 4800 rather than 12000.
  Compendium::AddItem(cube, 99);
  EXPECT_FLOAT_EQ(Game::CalculateCollectionBonus(cube), 120 * 40);
}

}  // namespace
