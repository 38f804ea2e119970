#include <gtest/gtest.h>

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
  CollectionTest() { world.world().Step(); }

  CubesCollection& catalogue() { return *CubesCollection::Instance(); }
  void CollectFamily(const std::string& name, int qty) {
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
  rare.requiredAmount = 0;
  EXPECT_TRUE(rare.CanUnlock()) << "a goal of nothing is always met";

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

TEST_F(CollectionTest, CollectionBonusCountsAtMostFortyCopies) {
  Cube& cube = *catalogue().GetFamilyMembers("Fruit Bowl").front();
  EXPECT_EQ(Game::CalculateCollectionBonus(cube), 0);
  Compendium::AddItem(cube, 1);
  EXPECT_FLOAT_EQ(Game::CalculateCollectionBonus(cube), 120);  // no game: a factor of one
  Compendium::AddItem(cube, 99);
  EXPECT_FLOAT_EQ(Game::CalculateCollectionBonus(cube), 120 * 40);
}

}  // namespace
