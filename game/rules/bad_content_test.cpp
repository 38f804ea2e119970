// Damaged or incomplete content: the game logs what is wrong, keeps what it could read and
// never crashes.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/log.h"
#include "engine/testing/temp_folder.h"
#include "game/block/cubes_collection.h"
#include "game/block/game_block.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/testing/game_test_world.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped assets that a test may damage.
class ContentCopy {
 public:
  ContentCopy() { fs::copy(GameTestWorld::ShippedAssets(), root(), fs::copy_options::recursive); }
  void Write(const fs::path& relative, const std::string& text) const {
    std::ofstream(root() / relative) << text;
  }
  const fs::path& root() const { return folder_.path(); }

 private:
  engine::TempFolder folder_{"lumarith-content"};
};

TEST(BadContentTest, AMalformedGameTypeIsLoggedByNameAndTheOthersLoad) {
  ContentCopy content;
  content.Write("Game Type Assets/Broken.json", "{\"gameClassName\": \"PointsGame\", ");
  content.Write("Game Type Assets/Sparse.json", "{\"gameClassName\": \"PointsGame\"}");
  engine::LogCapture log;
  GameTestWorld world(content.root());
  world.world().Step();
  EXPECT_EQ(GameType::Find("Broken"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Broken"));
  ASSERT_NE(GameType::Find("StandardGame"), nullptr);
  const GameType* sparse = GameType::Find("Sparse");
  ASSERT_NE(sparse, nullptr);
  EXPECT_EQ(sparse->blockSize, 6);
  EXPECT_EQ(sparse->_defaultTimeLimit, 900000);
  EXPECT_EQ(sparse->zoomFar, 8);
}

TEST(BadContentTest, ABrokenCatalogueBuildsEmptyBlocksAndNothingCrashes) {
  ContentCopy content;
  content.Write("Cubes/CubesCollection.json", "{\"families\": [ {\"familyName\": 7} ]}");
  engine::LogCapture log;
  GameTestWorld world(content.root());
  world.world().Step();
  GameType* type = GameType::Find("StandardGame");
  Game* game = type->CreateGameInstance();
  game->CreateGame(type);
  world.world().Steps(3);
  EXPECT_EQ(CubesCollection::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CubesCollection"));
  EXPECT_TRUE(game->gameBlock()->cubes.empty());
}

TEST(BadContentTest, FamiliesWithMissingFieldsTakeTheDefaults) {
  ContentCopy content;
  content.Write(
      "Cubes/CubesCollection.json",
      "{\"families\": [ {\"familyName\": \"Plain\", \"members\": [{\"name\": \"Dot\"}]} ]}");
  GameTestWorld world(content.root());
  world.world().Step();
  CubesCollection* collection = CubesCollection::Instance();
  ASSERT_NE(collection, nullptr);
  ASSERT_EQ(collection->families.size(), 1u);
  const Family& family = collection->families[0];
  EXPECT_EQ(family.quality, Family::Quality::Common);
  EXPECT_EQ(family.scoreBonusMultiplier, 1);
  EXPECT_TRUE(family.unlocked());
  EXPECT_EQ(family.lockedMessage(), "");
  EXPECT_EQ(collection->cubePairsByFamily()[&family].size(), 20u);
}

}  // namespace
