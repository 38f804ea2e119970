// The treasure chest after a game: whether it comes (its roll, and the chest that comes after
// five games without one), its show from pop-up to shrink, and the reward paid into the bank.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/audio/audio_log.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/random/random.h"
#include "engine/render/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_layout.h"
#include "game/collection/compendium.h"
#include "game/economy/bank.h"
#include "game/economy/daily_bonus_manager.h"
#include "game/rules/game.h"
#include "game/screens/chest/treasure_chest_game_window.h"
#include "game/screens/chest/treasure_chest_messages.h"
#include "game/screens/ui_manager.h"
#include "game/settings/sound_manager.h"
#include "game/testing/game_starter.h"
#include "game/testing/game_test_world.h"
#include "game/testing/screen_driver.h"

namespace {

using State = UIManager::State;

// The first draw of a seed, as the chest's roll would see it.
float FirstRoll(std::uint32_t seed) {
  engine::Random::InitState(seed);
  return engine::Random::Range(0.0f, 1.0f);
}

// A seed whose first roll is high (above 0.9) or low (below 0.1).
std::uint32_t SeedRolling(bool high) {
  for (std::uint32_t seed = 1;; ++seed) {
    const float roll = FirstRoll(seed);
    if (high ? roll > 0.9f : roll < 0.1f) return seed;
  }
}

class TreasureChestTest : public ::testing::Test {
 protected:
  TreasureChestTest() {
    world.Step();
    // The speed game's chest comes a quarter of the time.
    game = StartGame(world, {"SpeedCube"});
  }

  // Shows the chest window as the state's change does, with the roll the seed gives.
  void ShowChest(std::uint32_t seed) {
    engine::AudioLog::Clear();
    engine::Random::InitState(seed);
    UIManager::ShowUI(TreasureChestGameWindow::Instance());
  }

  bool ChestShows() const {
    return TreasureChestGameWindow::Instance()->sceneObject().activeSelf();
  }

  GameTestWorld test;
  engine::HeadlessWorld& world = test.world();
  ScreenDriver driver{world};
  Game* game = nullptr;
};

struct RollCase {
  const char* name;
  int gamesWithoutChest;
  bool forced;
  bool highRoll;
  bool shown;
  int countAfter;
  bool forcedAfter;
};

class ChestRollTest : public TreasureChestTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(ChestRollTest, TheRollTheCountAndTheForcedChestDecide) {
  const RollCase c = GetParam();
  ASSERT_NE(game, nullptr);
  ASSERT_FLOAT_EQ(game->GetTreasureChestFrequency(), 0.25f);
  game->gamesSinceLastReward = c.gamesWithoutChest;
  TreasureChestGameWindow::Instance()->forceShow = c.forced;
  const std::uint32_t seed = SeedRolling(c.highRoll);
  ShowChest(seed);
  EXPECT_EQ(ChestShows(), c.shown);
  EXPECT_EQ(game->gamesSinceLastReward, c.countAfter);
  EXPECT_EQ(TreasureChestGameWindow::Instance()->forceShow, c.forcedAfter);
  const engine::PlayedSound* sound = engine::AudioLog::Last();
  EXPECT_EQ(sound && sound->clipName() == Velmor::Sound::SoundManager::TreasureChestSFX, c.shown);
  // The chest comes in with a quiet whoosh, a quarter of the full volume.
  if (c.shown && sound) {
    EXPECT_FLOAT_EQ(sound->volume, 0.25f);
  }
  if (c.gamesWithoutChest > TreasureChestGameWindow::kMaxGamesWithoutReward) {
    // Past the count nothing is drawn: the seed's first value is still to come.
    const float next = engine::Random::Range(0.0f, 1.0f);
    EXPECT_EQ(next, FirstRoll(seed));
  }
  world.Step();
  EXPECT_EQ(UIManager::GetState() == State::gameOverChoices, !c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Rolls, ChestRollTest,
    ::testing::Values(RollCase{"LowRollShows", 0, false, false, true, 0, false},
                      RollCase{"HighRollSkipsAndCounts", 0, false, true, false, 1, false},
                      RollCase{"FifthMissStillRolls", 4, false, true, false, 5, false},
                      RollCase{"ForcedChestShowsAndIsUsedUp", 4, true, true, true, 0, false},
                      RollCase{"SixthGameShowsWithoutARoll", 5, false, true, true, 0, false},
                      RollCase{"SixthGameKeepsTheForcedFlag", 5, true, true, true, 0, true}),
    [](const auto& c) { return std::string(c.param.name); });

// Pop-up, opening, reward, shrink: seven seconds from the window to the game-over choices, the
// fragments paid into the bank as the chest opens, and the message that names them.
TEST_F(TreasureChestTest, TheShownChestPaysItsFragmentsAndLeavesAfterSevenSeconds) {
  ASSERT_NE(game, nullptr);
  const int fragmentsBefore = Bank::fragmentsAmount();
  for (int frame = 0; frame < 600 && DailyBonusManager::startUpPending(); ++frame) world.Step();
  engine::PreferenceStore::DeleteKey(Compendium::LastSaveTimeKey);
  UIManager::SetState(State::treasureChest);
  ASSERT_TRUE(driver.WaitForState(State::treasureChest));
  ASSERT_TRUE(ChestShows());
  engine::SceneObject* chest = world.Find("TreasureChest");
  ASSERT_NE(chest, nullptr);
  const auto* animator = chest->GetComponent<engine::Animator>();
  // Hidden at first, then grown to its size.
  EXPECT_EQ(chest->transform().localScale().x, 0.0f);
  world.RunFor(1.6f);
  EXPECT_NEAR(chest->transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(Bank::fragmentsAmount(), fragmentsBefore);
  EXPECT_TRUE(animator->IsInState("close"));

  world.RunFor(0.5f);
  const int paid = Bank::fragmentsAmount() - fragmentsBefore;
  EXPECT_GE(paid, game->MinFragments());
  EXPECT_LT(paid, game->MaxFragments());
  EXPECT_TRUE(driver.Shows("FragmentsMessage"));
  EXPECT_EQ(driver.TextOf("FragmentsMessage"), "Found " + std::to_string(paid) + " Fragments");
  EXPECT_TRUE(driver.Shows("FragmentsReward"));
  EXPECT_TRUE(engine::PreferenceStore::HasKey(Compendium::LastSaveTimeKey))
      << "the progress is saved as the reward is paid";
  world.Step();
  EXPECT_TRUE(animator->IsInState("open"));
  EXPECT_TRUE(driver.Shows("Glow"));

  world.RunFor(4.7f);  // 6.8 s since the window showed
  EXPECT_EQ(UIManager::GetState(), State::treasureChest);
  world.RunFor(0.3f);
  EXPECT_EQ(UIManager::GetState(), State::gameOverChoices);
  EXPECT_FALSE(chest->activeSelf());
  EXPECT_FALSE(driver.Shows("FragmentsReward"));
  EXPECT_EQ(game->gamesSinceLastReward, 0);
  EXPECT_EQ(Bank::fragmentsAmount(), fragmentsBefore + paid);
}

TEST(TreasureChestMessagesTest, FoundReadsTheCountAndTheCurrency) {
  EXPECT_EQ(TreasureChestMessages::Found(8, TreasureChestMessages::kFragmentsName),
            "Found 8 Fragments");
  EXPECT_EQ(TreasureChestMessages::Found(150, TreasureChestMessages::kCoinsName),
            "Found 150 Coins");
}

}  // namespace

// The chest is seen to open (its picture changes, not only its glow), and the message that names
// the reward swells as it fades but never past the window's edges, in either window shape.
class ChestInWindowTest : public TreasureChestTest,
                          public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(ChestInWindowTest, TheChestOpensInViewAndItsMessageSwellsOnlyToTheWindowsEdges) {
  ASSERT_NE(game, nullptr);
  world.SetScreenSize(GetParam().x, GetParam().y);
  for (int frame = 0; frame < 600 && DailyBonusManager::startUpPending(); ++frame) world.Step();
  UIManager::SetState(State::treasureChest);
  ASSERT_TRUE(driver.WaitForState(State::treasureChest));
  engine::SceneObject* chest = world.Find("TreasureChest");
  ASSERT_NE(chest, nullptr);
  const auto* picture = world.Find("Chest")->GetComponent<engine::Image>();
  const engine::Sprite closed = picture->sprite();
  world.RunFor(1.6f);
  EXPECT_EQ(picture->sprite(), closed) << "closed until the reward shows";
  world.RunFor(0.6f);
  ASSERT_TRUE(chest->GetComponent<engine::Animator>()->IsInState("open"));
  EXPECT_NE(picture->sprite(), closed) << "the open chest looks open";
  EXPECT_FALSE(picture->sprite().empty());

  engine::SceneObject* message = world.Find("FragmentsMessage");
  ASSERT_TRUE(driver.Shows("FragmentsMessage"));
  const engine::Rect window =
      engine::UiLayout::ScreenRectOf(*world.Find("TreasureChestGameWindow"));
  float largest = 0;
  // Through the message's swell and fade, to its end five seconds after it showed.
  for (int frame = 0; frame < 300 && message->activeSelf(); ++frame) {
    const engine::Rect box = engine::UiLayout::ScreenRectOf(*message);
    largest = std::max(largest, message->transform().localScale().x);
    EXPECT_GE(box.min.x, window.min.x - 0.5f) << "frame " << frame;
    EXPECT_GE(box.min.y, window.min.y - 0.5f) << "frame " << frame;
    EXPECT_LE(box.max().x, window.max().x + 0.5f) << "frame " << frame;
    EXPECT_LE(box.max().y, window.max().y + 0.5f) << "frame " << frame;
    if (HasFailure()) break;
    world.Step();
  }
  EXPECT_GT(largest, 1.2f) << "it still swells as it goes";
}

INSTANTIATE_TEST_SUITE_P(Windows, ChestInWindowTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1280, 720)),
                         [](const auto& window) {
                           return window.param.x < window.param.y ? std::string("Portrait")
                                                                  : std::string("Landscape");
                         });
