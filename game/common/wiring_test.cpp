// The wiring goes with the World that filled it: the scene's World asks the scene's parts, and
// the next World, until something fills it again, gets the answers of a game with nothing there.

#include "game/common/wiring.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/headless/headless_world.h"
#include "game/block/family.h"
#include "game/block/family_lock.h"
#include "game/rules/game.h"
#include "game/screens/ui_manager.h"
#include "game/services/gpg_game_services.h"
#include "game/testing/game_starter.h"
#include "game/testing/game_test_world.h"

namespace {

class OpenLock : public FamilyLock {
 public:
  bool CanUnlock() const override { return true; }
  std::string lockedMessage() const override { return "Open"; }
};

class CountingServices : public GameServices {
 public:
  int calls = 0;
  bool IsLocalUserAuthenticated() const override { return true; }
  void DoGoldAchievements(int amount) override { calls += amount; }
};

// What one World's answerers heard; it outlives that World, so a stale entry would reach it.
struct Heard {
  std::vector<std::string> sounds;
  int adverts = 0;
};
Heard heard;
const OpenLock kOpenLock;
const char* const kLockName = "Open Lock";

Family LockedFamily() {
  Family family;
  family.familyName = "Locked";
  family._unlockRequirement = kLockName;
  return family;
}

TEST(WiringTest, TheScenesWorldAsksTheScenesParts) {
  GameTestWorld test;
  test.world().Step();
  EXPECT_NE(dynamic_cast<GpgGameServices*>(&Wiring::Services()), nullptr);
  // The shipped catalogue's families find their goals in the collection.
  Family sweetShop = LockedFamily();
  sweetShop._unlockRequirement = "Sweet Shop Unlock Requirement";
  EXPECT_NE(Wiring::FindFamilyLock(sweetShop._unlockRequirement), nullptr);
  EXPECT_FALSE(sweetShop.lockedMessage().empty());

  Game* game = StartGame(test.world(), {"StandardGame"});
  ASSERT_NE(game, nullptr);
  UIManager::SetState(UIManager::State::gamePaused);
  test.world().Step();
  EXPECT_TRUE(Wiring::ClockHeld());
  EXPECT_FALSE(Wiring::GameInProgress());
  UIManager::SetState(UIManager::State::gameInProgress);
  test.world().Step();
  EXPECT_FALSE(Wiring::ClockHeld());
  EXPECT_TRUE(Wiring::GameInProgress());
}

TEST(WiringTest, ANewWorldStartsWithEveryAnswerEmpty) {
  CountingServices services;
  {
    GameTestWorld first;
    Game* game = StartGame(first.world(), {"StandardGame"});
    ASSERT_NE(game, nullptr);
    first.world().Step();
    // This World's answerers: every entry says yes, holds, finds or hears.
    Wiring& wiring = Wiring::Current();
    wiring.gameInProgress = [] { return true; };
    wiring.messageShowing = [] { return true; };
    wiring.clockHeld = [] { return true; };
    wiring.gameTypeDisplaysRegistered = [](const GameType*) { return true; };
    wiring.findFamilyLock = [](const std::string&) -> const FamilyLock* { return &kOpenLock; };
    wiring.services = &services;
    wiring.playByName = [](std::string_view clip, float) { heard.sounds.emplace_back(clip); };
    wiring.play = [](const Wiring::Clip&, float) { heard.sounds.emplace_back("a clip"); };
    wiring.defaultButtonClip = [] { return engine::AudioClip::Create("Click", 1); };
    wiring.advanceHouseAdverts = [] { ++heard.adverts; };
    ASSERT_TRUE(LockedFamily().unlocked());
    ASSERT_TRUE(Wiring::Services().IsLocalUserAuthenticated());
  }

  heard = {};  // what the first World's end may have played
  engine::HeadlessWorld next;
  next.Step();
  EXPECT_FALSE(Wiring::GameInProgress());
  EXPECT_FALSE(Wiring::MessageShowing());
  EXPECT_FALSE(Wiring::ClockHeld());
  EXPECT_FALSE(Wiring::GameTypeDisplaysRegistered(nullptr));
  EXPECT_EQ(Wiring::FindFamilyLock(kLockName), nullptr);
  const Family family = LockedFamily();
  EXPECT_FALSE(family.unlocked()) << "a family whose lock is not found stays locked";
  EXPECT_EQ(family.lockedMessage(), "");

  // The signed-out answers.
  GameServices& signedOut = Wiring::Services();
  EXPECT_NE(&signedOut, &services);
  EXPECT_FALSE(signedOut.IsLocalUserAuthenticated());
  signedOut.DoGoldAchievements(5);
  EXPECT_EQ(services.calls, 0);
  std::vector<bool> posted;
  signedOut.PostScore("board", 10, [&](bool signedIn) { posted.push_back(signedIn); });
  EXPECT_EQ(posted, std::vector<bool>{false});

  // Silence, no button clip, no house advert.
  Wiring::PlaySound("CubeSelected");
  Wiring::PlaySound(engine::AudioClip::Create("Tap", 1));
  EXPECT_TRUE(heard.sounds.empty());
  EXPECT_EQ(Wiring::DefaultButtonClip(), nullptr);
  Wiring::AdvanceHouseAdverts();
  EXPECT_EQ(heard.adverts, 0);
}

}  // namespace
