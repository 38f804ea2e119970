// Damaged or incomplete content: the game logs what is wrong, keeps what it could read and
// never crashes.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "game/block/cube.h"
#include "game/block/cubes_collection.h"
#include "game/block/game_block.h"
#include "game/collection/compendium.h"
#include "game/common/string_extensions.h"
#include "game/rules/game.h"
#include "game/rules/game_classes.h"
#include "game/rules/game_type.h"
#include "game/screens/ui_manager.h"
#include "game/testing/content_copy.h"
#include "game/testing/game_test_world.h"

namespace {

namespace fs = std::filesystem;

// Damages a copy of the content, builds a test world on it and checks what is logged, what still
// loads and what stays untouched. The damage comes before the world is built, so the world meets
// it on its first reading. Where errors are checked, a LogCapture is in place before the step that
// should log them. The tests that run through a table make a new copy and a new world for each
// case, so one case's damage cannot reach the next.
TEST(BadContentTest, AMalformedGameTypeIsLoggedByNameAndTheOthersLoad) {
  ContentCopy content;
  // The text breaks off after a complete field, so a reader that kept what it had so far would
  // still list this type.
  content.Write("Game Type Assets/Broken.json", "{\"gameClassName\": \"PointsGame\", ");
  // Only the class is given, so the three numbers checked below come from the defaults.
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

// A game that cannot be built does not start: the start fails with an error that names the
// content at fault, no game is current, the screen stays where it was, and no stored value
// changes (no first play is recorded, no time limit shrinks for a game "won" at once).
TEST(BadContentTest, AGameWithoutABlockToPlayDoesNotStartAndChangesNothing) {
  // One kind of damage: damage is run on the copy before the world is built, and named is text
  // that an error must contain.
  struct Case {
    const char* name;
    std::function<void(const ContentCopy&)> damage;
    const char* named;
  };
  const Case cases[] = {
      {"catalogue missing",
       [](const ContentCopy& c) { fs::remove(c.root() / "Cubes/CubesCollection.json"); },
       "CubesCollection"},
      {"catalogue cut short",
       [](const ContentCopy& c) { c.Write("Cubes/CubesCollection.json", "{\"families\": [ {"); },
       "CubesCollection"},
      {"catalogue of the wrong shape",
       [](const ContentCopy& c) {
         // This parses as JSON, but a number stands where the name belongs, so the refusal has to
         // come from reading the fields.
         c.Write("Cubes/CubesCollection.json", "{\"families\": [ {\"familyName\": 7} ]}");
       },
       "CubesCollection"},
      {"no family open",
       [](const ContentCopy& c) {
         // The catalogue itself is readable here. Its single family is behind a requirement, so
         // the error speaks of families and not of the file.
         c.Write("Cubes/CubesCollection.json",
                 "{\"families\": [ {\"familyName\": \"Locked\", \"_unlockRequirement\": "
                 "\"Sweet Shop Unlock Requirement\", \"members\": [{\"name\": \"Dot\"}]} ]}");
       },
       "no family"},
  };
  for (const Case& c : cases) {
    // One points game and two timed ones, since the two kinds keep different results.
    for (const char* typeName : {"StandardGame", "LimitedTimeGame", "SpeedCube"}) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << typeName);
      ContentCopy content;
      c.damage(content);
      GameTestWorld world(content.root());
      world.world().Step();
      // Taken after the first step, once the world has settled on its opening screen.
      const UIManager::State before = UIManager::GetState();
      GameType* type = GameType::Find(typeName);
      ASSERT_NE(type, nullptr);
      const std::string firstPlayKey = StringExtensions::SplitCamelCase(typeName);
      // Started only after the content is loaded, so the errors found below come from the attempt
      // to start and not from the reading.
      engine::LogCapture log;
      EXPECT_EQ(type->CreateGameInstance(), nullptr);
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot start"));
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.named));
      EXPECT_EQ(Game::current(), nullptr);

      // Made by hand, the game refuses to start as well.
      auto game = GameClasses::Create(type->gameClassName);
      // This goes round CreateGameInstance, which has already refused, and so tests the refusal of
      // CreateGame itself.
      game->CreateGame(type);
      // A few frames pass so that anything the start had put off would show in the checks.
      world.world().Steps(5);
      EXPECT_EQ(game->gameBlock(), nullptr);
      EXPECT_EQ(UIManager::GetState(), before);
      EXPECT_FALSE(Game::LastGameWon());
      EXPECT_FALSE(engine::PreferenceStore::HasKey(firstPlayKey));
      EXPECT_FALSE(engine::PreferenceStore::HasKey(type->TimeLimitKey()));
      // The key is absent and the value read is the default, so neither a stored nor a shortened
      // limit can slip through.
      EXPECT_EQ(type->GetTimeLimitValue(), type->DefaultTimeLimit());
      game->Dispose();
    }
  }
}

// A requirement that cannot be read guards its family as surely as one that can: the family
// stays locked, and the log says once which file is at fault.
TEST(BadContentTest, AFamilyWhoseRequirementCannotBeReadStaysLocked) {
  constexpr const char* kRequirement = "Sweet Shop Unlock Requirement";
  const fs::path file = fs::path("Unlock Requirements/Collected Family Unlock Requirements") /
                        (std::string(kRequirement) + ".json");
  struct Case {
    const char* name;
    std::function<void(const ContentCopy&)> damage;
    // A missing file is looked for in the log by the requirement's name, a damaged one by its file
    // name with the extension.
    const char* named;
  };
  const Case cases[] = {
      {"missing", [&](const ContentCopy& c) { fs::remove(c.root() / file); }, kRequirement},
      {"cut short", [&](const ContentCopy& c) { c.Write(file, "{\"requiredFamilyName\": "); },
       "Sweet Shop Unlock Requirement.json"},
      {"wrong type",
       [&](const ContentCopy& c) {
         // The family named is a real one and only the amount has the wrong type, so one bad field
         // alone must keep the lock.
         c.Write(file, "{\"requiredFamilyName\": \"Fruit Bowl\", \"requiredAmount\": \"1\"}");
       },
       "Sweet Shop Unlock Requirement.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContentCopy content;
    c.damage(content);
    // In place before the world is built, so it catches the error whether the requirement is read
    // at loading or at the first question.
    engine::LogCapture log;
    GameTestWorld world(content.root());
    world.world().Step();
    CubesCollection* catalogue = CubesCollection::Instance();
    ASSERT_NE(catalogue, nullptr);
    // What the intact requirement asks for: every design of the Fruit Bowl.
    for (Cube* cube : catalogue->GetFamilyMembers("Fruit Bowl")) Compendium::AddItem(*cube);
    const Family* sweets = catalogue->GetFamily("Sweet Shop");
    ASSERT_NE(sweets, nullptr);
    // Asked three times, so that a message logged at each reading would push the count below past
    // 1.
    for (int read = 0; read < 3; ++read) EXPECT_FALSE(sweets->unlocked());
    // The count has to agree with the lock: the Sweet Shop is not among the three.
    EXPECT_EQ(catalogue->UnlockedFamiliesCount(), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.named));
    int mentions = 0;
    for (const auto& entry : log.entries())
      if (entry.level == engine::LogLevel::Error &&
          entry.message.find("stay locked") != std::string::npos)
        ++mentions;
    EXPECT_EQ(mentions, 1);
  }
}

// The one family has just a name and a member, so what is checked of it comes from the defaults,
// and with no requirement it is open from the start.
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
  // This must stay a reference into the collection: the pairs are looked up by the family's
  // address, and a copy would have another.
  const Family& family = collection->families[0];
  EXPECT_EQ(family.quality, Family::Quality::Common);
  EXPECT_EQ(family.scoreBonusMultiplier, 1);
  EXPECT_TRUE(family.unlocked());
  EXPECT_EQ(family.lockedMessage(), "");
  // One member and no number of pairs in the file give 20 pairs.
  EXPECT_EQ(collection->cubePairsByFamily()[&family].size(), 20u);
}

}  // namespace
