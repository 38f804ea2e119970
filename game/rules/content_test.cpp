// The shipped content agrees with itself: game types with the leaderboards their names call
// for, and a catalogue that gives every player distinct pictures to find.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "game/block/cubes_collection.h"
#include "game/common/string_extensions.h"
#include "game/rules/game_type.h"
#include "game/testing/game_test_world.h"
#include "gpgs_ids.h"

namespace {

// "LimitedTimeGame" and "_sphere" → "leaderboard_limited_time_game_sphere".
std::string LeaderboardConstantName(const std::string& assetName, const std::string& suffix) {
  // The split leaves spaces between the words, and the loop turns them into underscores; the
  // suffix is added as given, so it has to bring its own leading underscore.
  std::string words = StringExtensions::SplitCamelCase(assetName);
  for (char& c : words) c = c == ' ' ? '_' : static_cast<char>(std::tolower(c));
  return "leaderboard_" + words + suffix;
}

// A name that matches no constant gives an empty string instead of a failure, and the test below
// reads that as "this type has no such board".
std::string IdOfConstant(const std::string& name) {
  for (const GPGSConstant& constant : GPGSIds::allConstants)
    if (name == constant.name) return constant.value;
  return {};
}

// The world member is built before the constructor body runs, so the step acts on a finished
// world. Each test gets a fixture, and so a world, of its own.
class ContentTest : public ::testing::Test {
 protected:
  ContentTest() { world.world().Step(); }
  GameTestWorld world;
};

TEST_F(ContentTest, GameTypesPostToTheLeaderboardsTheirNamesCallFor) {
  // A wrong count ends the test here, so an empty list cannot pass by skipping the loop.
  ASSERT_EQ(GameType::All().size(), 7u);
  for (GameType* type : GameType::All()) {
    SCOPED_TRACE(type->name);
    EXPECT_EQ(type->cubeLeaderboardID, IdOfConstant(LeaderboardConstantName(type->name, "")));
    EXPECT_EQ(type->fixedCubeLeaderboardID,
              IdOfConstant(LeaderboardConstantName(type->name, "_fixed_rotation")));
    const std::string sphere = IdOfConstant(LeaderboardConstantName(type->name, "_sphere"));
    // The flag and the constant must agree both ways: a sphere without a board fails, and so does
    // a board without a sphere.
    EXPECT_EQ(type->allowSphereShape, !sphere.empty());
    EXPECT_EQ(type->sphereLeaderboardID, sphere);
    EXPECT_EQ(type->fixedSphereLeaderboardID,
              IdOfConstant(LeaderboardConstantName(type->name, "_sphere_fixed_rotation")));
    EXPECT_FALSE(type->instructions.empty());
    EXPECT_EQ(type->blockSize % 2, 0) << "an odd cube leaves a hole at its centre";
    EXPECT_LT(type->zoomNear, type->zoomFar);
  }
}

TEST_F(ContentTest, TheCatalogueHoldsDistinctDesignsOfEveryQuality) {
  CubesCollection* collection = CubesCollection::Instance();
  ASSERT_NE(collection, nullptr);
  EXPECT_GE(collection->families.size(), 9u);
  std::set<Family::Quality> qualities;
  // Both sets span the whole catalogue, so a picture shared by two families fails just like one
  // repeated within a family.
  std::set<std::string> pictures;
  std::set<std::string> names;
  int unlocked = 0;
  float lastMultiplier = 0;
  for (const Family& family : collection->families) {
    SCOPED_TRACE(family.familyName);
    EXPECT_TRUE(names.insert(family.familyName).second);
    EXPECT_EQ(family.members.size(), 16u);
    qualities.insert(family.quality);
    unlocked += family.unlocked() ? 1 : 0;
    if (!family.unlocked()) {
      EXPECT_FALSE(family.lockedMessage().empty());
    }
    // Each family is compared with the one before it, so the check depends on the catalogue's
    // order; equal neighbours pass.
    EXPECT_GE(family.scoreBonusMultiplier, lastMultiplier) << "rarer families pay more";
    lastMultiplier = family.scoreBonusMultiplier;
    for (const CubeDesign& design : family.members) {
      EXPECT_FALSE(design.name.empty());
      EXPECT_TRUE(pictures.insert(design.codePoint).second) << design.codePoint << " twice";
    }
  }
  EXPECT_EQ(qualities.size(), 6u);
  EXPECT_EQ(unlocked, 3);
  for (const char* name : {"Special Artifacts", "Glittering Artifacts", "Exquisite Artifacts"})
    EXPECT_NE(collection->GetFamily(name), nullptr) << name;
}

}  // namespace
