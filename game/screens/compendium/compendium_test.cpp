// The compendium as a player uses it: pages turned by swipes, arrows and keys within the
// catalogue's bounds; slots in grey until a design is held; a locked family's goal; buying and
// selling from the window of one design, and purchases refused with the insufficient-funds
// window when either currency is short.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_log.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "game/block/cube.h"
#include "game/block/cubes_collection.h"
#include "game/block/game_block.h"
#include "game/collection/compendium.h"
#include "game/economy/bank.h"
#include "game/rules/game.h"
#include "game/screens/compendium/collectable_info_ui_window.h"
#include "game/screens/compendium/compendium_slot.h"
#include "game/screens/compendium/compendium_ui.h"
#include "game/screens/dialogs/insufficient_funds_window.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_starter.h"
#include "game/testing/game_test_world.h"
#include "game/testing/headless_player.h"
#include "game/testing/screen_driver.h"

namespace {

using State = UIManager::State;

// The shipped catalogue's pages: Fruit Bowl first, Sweet Shop (locked behind every Fruit Bowl
// design) fourth, nine in all.
constexpr int kFamilies = 9;
constexpr int kSweetShop = 3;

class CompendiumTest : public ::testing::Test {
 public:
  CompendiumTest() {
    world.SetScreenSize(540, 960);
    world.Step();
  }

  // From the main menu, as a player: the compendium's button, then its entrance.
  void Open() {
    ASSERT_TRUE(driver.WaitForState(State::mainMenu));
    ASSERT_TRUE(driver.Tap("MainMenuCompendium"));
    ASSERT_TRUE(driver.WaitForState(State::compendium));
    world.RunFor(0.4f);
  }

  int Page() const { return CompendiumUI::Instance()->currentFamilyIndex; }

  glm::vec2 CentreOf(const char* name) const {
    return engine::UiLayout::ScreenRectOf(*world.Find(name)).center();
  }

  // A sideways drag across the designs: `pixels` to the right (negative: to the left), in
  // even steps.
  void Swipe(float pixels, int steps = 6) {
    const glm::vec2 from = CentreOf("CompendiumSlot5");
    world.Drag(from, from + glm::vec2(pixels, 0), steps);
  }

  Cube& Design(int family, int member) {
    CubesCollection* catalogue = CubesCollection::Instance();
    return *catalogue->GetFamilyMembers(catalogue->families[family])[member].Get();
  }

  engine::Image& SlotImage(int slot) {
    return *CompendiumUI::Instance()->slots[slot]->collectableImage.Get();
  }
  bool SlotInGrey(int slot) { return !SlotImage(slot).material().empty(); }

  std::size_t CubesInScene() const {
    std::vector<Cube*> cubes;
    for (engine::SceneObject* root : world.roots()) root->GetComponentsInChildren(cubes, true);
    return cubes.size();
  }

  bool WindowShows() const { return driver.Shows("CollectableInfoUIWindow"); }
  bool FundsWindowShows() const { return driver.Shows("InsufficientFundsWindow"); }

  void SetBalances(int coins, int fragments) {
    Bank::SetCoinsAmount(coins);
    Bank::SetFragmentsAmount(fragments);
  }

  // The design's window from its slot, and the buy button, as a player taps them.
  void BuyFromSlot(int slot) {
    ASSERT_TRUE(driver.Tap("CompendiumSlot" + std::to_string(slot)));
    ASSERT_TRUE(WindowShows());
    world.RunFor(0.3f);
    ASSERT_TRUE(driver.Tap("CollectableBuy"));
    world.Step();
  }

  GameTestWorld test;
  engine::HeadlessWorld& world = test.world();
  ScreenDriver driver{world};
};

struct PageCase {
  const char* name;
  int startPage;
  std::function<void(CompendiumTest&)> act;
  int expectedPage;
  bool turnAsked = true;     // false: the gesture was no swipe at all
  bool opensDesign = false;  // a drag too short to be a swipe is a tap on the design
};

// The page is always the catalogue's family of its number, named on the page, and the arrows
// are live exactly where they lead somewhere.
class PageTurnTest : public CompendiumTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageTurnTest, ThePageTurnsOneFamilyAndStopsAtTheEnds) {
  const PageCase& c = GetParam();
  Open();
  for (int i = 0; i < c.startPage; ++i) ASSERT_TRUE(driver.Tap("CompendiumNext"));
  ASSERT_EQ(Page(), c.startPage);
  // A highlight left on the page goes with any turn, even one that stays.
  CompendiumUI::Instance()->slotHighlightParticles->SetActive(true);

  c.act(*this);
  world.Step();

  EXPECT_EQ(Page(), c.expectedPage);
  EXPECT_EQ(driver.TextOf("CompendiumFamilyName"),
            CubesCollection::Instance()->families[c.expectedPage].familyName);
  EXPECT_EQ(driver.TextOf("CompendiumPage"),
            std::to_string(c.expectedPage + 1) + " / " + std::to_string(kFamilies));
  EXPECT_EQ(CompendiumUI::Instance()->previousButton->interactable(), c.expectedPage > 0);
  EXPECT_EQ(CompendiumUI::Instance()->nextButton->interactable(), c.expectedPage < kFamilies - 1);
  EXPECT_EQ(driver.Shows("CompendiumHighlight"), !c.turnAsked);
  // A swipe across the designs opened none of them.
  EXPECT_EQ(WindowShows(), c.opensDesign);
}

const PageCase kPageCases[] = {
    {"SwipeLeftTurnsOn", 0, [](CompendiumTest& t) { t.Swipe(-300); }, 1},
    {"SwipeRightTurnsBack", 2, [](CompendiumTest& t) { t.Swipe(300); }, 1},
    {"SwipeRightOnTheFirstStays", 0, [](CompendiumTest& t) { t.Swipe(300); }, 0},
    {"SwipeLeftOnTheLastStays", kFamilies - 1, [](CompendiumTest& t) { t.Swipe(-300); },
     kFamilies - 1},
    // 300 pixels in 40 steps: the last movement is 7.5 pixels, too little to say sideways.
    {"ASlowSwipeEndingStillTurnsNothing", 1, [](CompendiumTest& t) { t.Swipe(-300, 40); }, 1,
     false},
    {"AShortDragIsATap", 1, [](CompendiumTest& t) { t.Swipe(-12, 2); }, 1, false, true},
    {"NextArrow", 4, [](CompendiumTest& t) { ASSERT_TRUE(t.driver.Tap("CompendiumNext")); }, 5},
    {"PreviousArrow", 4, [](CompendiumTest& t) { ASSERT_TRUE(t.driver.Tap("CompendiumPrevious")); },
     3},
    {"RightKey", 0, [](CompendiumTest&) { CompendiumUI::StepPage(1); }, 1},
    {"LeftKey", 5, [](CompendiumTest&) { CompendiumUI::StepPage(-1); }, 4},
    {"LeftKeyOnTheFirstStays", 0, [](CompendiumTest&) { CompendiumUI::StepPage(-1); }, 0},
    {"RightKeyOnTheLastStays", kFamilies - 1, [](CompendiumTest&) { CompendiumUI::StepPage(1); },
     kFamilies - 1},
};

INSTANTIATE_TEST_SUITE_P(Turns, PageTurnTest, ::testing::ValuesIn(kPageCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Portrait stacks the designs under the family's header; landscape sets them beside it, and a
// window turned while the compendium shows is laid out again at once.
TEST_F(CompendiumTest, TheDesignsGoUnderTheHeaderInPortraitAndBesideItInLandscape) {
  Open();
  const auto designsBeside = [this] {
    return CentreOf("CompendiumGrid").x > CentreOf("CompendiumHeader").x + 100 &&
           CentreOf("CompendiumGrid").x > CentreOf("CompendiumPage").x + 100;
  };
  EXPECT_LT(CentreOf("CompendiumGrid").y, CentreOf("CompendiumHeader").y);
  EXPECT_FALSE(designsBeside());
  world.SetScreenSize(1280, 720);
  world.RunFor(0.4f);
  EXPECT_TRUE(designsBeside());
  // The arrows, moved with their column, still turn the page.
  ASSERT_TRUE(driver.Tap("CompendiumNext"));
  EXPECT_EQ(Page(), 1);
  world.SetScreenSize(540, 960);
  world.RunFor(0.4f);
  EXPECT_FALSE(designsBeside());
}

TEST_F(CompendiumTest, TheKeysTurnNoPageUnderAWindowNorAwayFromTheCompendium) {
  Open();
  ASSERT_TRUE(driver.Tap("CompendiumSlot0"));
  ASSERT_TRUE(WindowShows());
  CompendiumUI::StepPage(1);
  EXPECT_EQ(Page(), 0);
  ASSERT_TRUE(driver.Tap("CollectableClose"));
  ASSERT_TRUE(driver.Tap("CompendiumClose"));
  ASSERT_TRUE(driver.WaitForState(State::mainMenu));
  CompendiumUI::StepPage(1);
  EXPECT_EQ(Page(), 0);
  // The page waits where it was left for the next visit.
  Open();
  ASSERT_TRUE(driver.Tap("CompendiumNext"));
  ASSERT_TRUE(driver.Tap("CompendiumClose"));
  Open();
  EXPECT_EQ(Page(), 1);
}

TEST_F(CompendiumTest, ADesignIsInGreyUntilHeldAndItsSlotFollowsABuyAndASale) {
  SetBalances(1000, 100);
  Open();
  for (int slot = 0; slot < 16; ++slot) EXPECT_TRUE(SlotInGrey(slot)) << slot;
  EXPECT_EQ(driver.TextOf("CompendiumSlotQty2"), "0");

  BuyFromSlot(2);
  EXPECT_FALSE(WindowShows());
  EXPECT_FALSE(SlotInGrey(2));
  EXPECT_TRUE(SlotInGrey(1));
  EXPECT_EQ(driver.TextOf("CompendiumSlotQty2"), "1");
  EXPECT_EQ(driver.TextOf("CompendiumFamilyCount"), "1");
  EXPECT_EQ(driver.TextOf("CompendiumTotal"), "Total Artifacts Collected: 1");
  // The mark stands round the design just bought.
  ASSERT_TRUE(driver.Shows("CompendiumHighlight"));
  world.RunFor(0.4f);
  EXPECT_EQ(CentreOf("CompendiumHighlight"), CentreOf("CompendiumSlot2"));
  EXPECT_GT(engine::UiLayout::ScreenRectOf(*world.Find("CompendiumHighlight")).width(),
            engine::UiLayout::ScreenRectOf(*world.Find("CompendiumSlot2")).width());

  ASSERT_TRUE(driver.Tap("CompendiumSlot2"));
  world.RunFor(0.3f);
  ASSERT_TRUE(driver.Tap("CollectableSell"));
  world.Step();
  EXPECT_TRUE(SlotInGrey(2));
  EXPECT_EQ(driver.TextOf("CompendiumSlotQty2"), "0");
  EXPECT_EQ(driver.TextOf("CompendiumTotal"), "Total Artifacts Collected: 0");
}

// The pool carries the pairs of the families a block may deal; a family locked when it was made
// gets its pairs at the purchase that opens it, so the next block deals it and play makes no
// cube object.
TEST_F(CompendiumTest, TheBuyThatOpensAFamilyGivesThePoolItsPairsBeforeAnyGame) {
  SetBalances(100000, 10000);
  Open();
  CubesCollection* catalogue = CubesCollection::Instance();
  const Family& sweets = catalogue->families[kSweetShop];
  ASSERT_EQ(sweets.familyName, "Sweet Shop");
  const std::size_t designs = sweets.members.size();
  // Locked: its designs show in the compendium, but none of its pairs is made.
  EXPECT_FALSE(sweets.unlocked());
  EXPECT_EQ(catalogue->GetFamilyMembers(sweets).size(), designs);
  EXPECT_FALSE(catalogue->HoldsPairsOf(sweets));
  EXPECT_TRUE(catalogue->cubePairsByFamily()[&sweets].empty());
  const std::size_t pairsBefore = catalogue->availableCubePairsPool.size();

  // Every Fruit Bowl design opens the Sweet Shop; the last purchase is the one that does.
  for (int slot = 0; slot < 16; ++slot) BuyFromSlot(slot);
  ASSERT_TRUE(sweets.unlocked());
  EXPECT_TRUE(catalogue->HoldsPairsOf(sweets));
  EXPECT_EQ(catalogue->cubePairsByFamily()[&sweets].size(), designs * 20);
  EXPECT_EQ(catalogue->availableCubePairsPool.size(), pairsBefore + designs * 20);
  for (const CubePair& pair : catalogue->cubePairsByFamily()[&sweets])
    EXPECT_TRUE(pair.cube1->Matches(*pair.cube2));

  world.RunFor(0.3f);
  ASSERT_TRUE(driver.Tap("CompendiumClose"));
  ASSERT_TRUE(driver.WaitForState(State::mainMenu));
  const std::size_t components = world.componentCount();
  Game* game = StartGame(world, {"StandardGame"});
  ASSERT_NE(game, nullptr);
  const GameBlock& block = *game->gameBlock();
  const auto dealt = std::count_if(block.cubes.begin(), block.cubes.end(),
                                   [&](const Cube* cube) { return cube->family == &sweets; });
  EXPECT_GT(dealt, 0) << "the family just opened is dealt";
  // A block borrows pool cubes: only the block's own few components are new, and play makes no
  // cube.
  EXPECT_LE(world.componentCount(), components + 8);
  const std::size_t cubesInPlay = CubesInScene();
  HeadlessPlayer player(world);
  for (int pair = 0; pair < 10; ++pair) ASSERT_TRUE(player.TapNextPair());
  world.RunFor(1.0f);
  EXPECT_EQ(CubesInScene(), cubesInPlay);
  EXPECT_EQ(catalogue->availableCubePairsPool.size(), pairsBefore + designs * 20);
}

TEST_F(CompendiumTest, ALockedFamilyShowsItsGoalAndOpensNoDesign) {
  Open();
  EXPECT_FALSE(driver.Shows("CompendiumLocked"));
  for (int i = 0; i < kSweetShop; ++i) ASSERT_TRUE(driver.Tap("CompendiumNext"));
  ASSERT_EQ(driver.TextOf("CompendiumFamilyName"), "Sweet Shop");
  ASSERT_TRUE(driver.Shows("CompendiumLocked"));
  EXPECT_EQ(driver.TextOf("CompendiumLockedText"),
            "<size=150%>Locked</size>\nCollect at least 1 each of every Fruit Bowl to unlock "
            "this page.");
  EXPECT_EQ(driver.TextOf("CompendiumQuality"), "Rare");
  EXPECT_TRUE(driver.Shows("QualityBanner_Rare"));
  EXPECT_FALSE(driver.Shows("QualityBanner_Common"));
  // The designs show through the lock, but a tap on one opens nothing.
  ASSERT_TRUE(driver.Tap("CompendiumSlot0"));
  EXPECT_FALSE(WindowShows());

  // Every Fruit Bowl design held once opens the page.
  for (int member = 0; member < 16; ++member) Compendium::AddItem(Design(0, member));
  CompendiumUI::StepPage(-1);
  CompendiumUI::StepPage(1);
  EXPECT_FALSE(driver.Shows("CompendiumLocked"));
  ASSERT_TRUE(driver.Tap("CompendiumSlot0"));
  EXPECT_TRUE(WindowShows());
}

TEST_F(CompendiumTest, TheWindowOfADesignShowsItsRecordAndPrices) {
  SetBalances(1000, 100);
  Open();
  ASSERT_TRUE(driver.Tap("CompendiumSlot1"));
  EXPECT_EQ(driver.TextOf("CollectableName"), "Pear");
  EXPECT_EQ(driver.TextOf("CollectableDate"), "Uncollected");
  EXPECT_EQ(driver.TextOf("CollectableQuantity"), "0");
  EXPECT_EQ(driver.TextOf("CollectableBonus"), "n/a");
  EXPECT_EQ(driver.TextOf("CollectableCoinsCost"), "X 250");
  EXPECT_EQ(driver.TextOf("CollectableFragmentsCost"), "X 4");
  EXPECT_EQ(driver.TextOf("CollectableCoinsLabel"), "Coins");
  EXPECT_EQ(driver.TextOf("CollectableFragmentsLabel"), "Fragments");
  ASSERT_TRUE(driver.Tap("CollectableBuy"));

  // Bought for the first time: today's date and one held, not "Uncollected".
  ASSERT_TRUE(driver.Tap("CompendiumSlot1"));
  EXPECT_EQ(driver.TextOf("CollectableDate"),
            engine::Clock::Current()->Now().Date().ToShortDateString());
  EXPECT_EQ(driver.TextOf("CollectableQuantity"), "1");
  EXPECT_EQ(driver.TextOf("CollectableBonus"),
            CollectableInfoUIWindow::PercentText(Game::CalculateCollectionBonus(Design(0, 1))));
}

TEST(CollectableInfoTextTest, BonusPercentagesInTheirShortestForm) {
  struct Case {
    float percent;
    const char* text;
  };
  for (const Case& c :
       {Case{0, "0%"}, Case{2.5f, "2.5%"}, Case{10, "10%"}, Case{120, "120%"}, Case{0.1f, "0.1%"}})
    EXPECT_EQ(CollectableInfoUIWindow::PercentText(c.percent), c.text) << c.percent;
}

struct PurchaseCase {
  const char* name;
  int coins;
  int fragments;
  bool bought;
  const char* refusal;  // what the insufficient-funds window says, when it shows
};

class PurchaseTest : public CompendiumTest, public ::testing::WithParamInterface<PurchaseCase> {};

// Pear, the second Fruit Bowl design, costs 250 coins and 4 fragments.
TEST_P(PurchaseTest, ABuyTakesBothPricesOrIsRefusedChangingNothing) {
  const PurchaseCase& c = GetParam();
  SetBalances(c.coins, c.fragments);
  Open();
  BuyFromSlot(1);
  Cube& pear = Design(0, 1);
  if (c.bought) {
    EXPECT_FALSE(FundsWindowShows());
    EXPECT_FALSE(WindowShows());
    EXPECT_EQ(Compendium::GetCollectedQty(pear), 1);
    EXPECT_EQ(Bank::coinsAmount(), c.coins - 250);
    EXPECT_EQ(Bank::fragmentsAmount(), c.fragments - 4);
    EXPECT_EQ(driver.TextOf("CompendiumCoins"), std::to_string(c.coins - 250));
    EXPECT_EQ(driver.TextOf("CompendiumFragments"), std::to_string(c.fragments - 4));
    return;
  }
  ASSERT_TRUE(FundsWindowShows());
  EXPECT_EQ(driver.TextOf("InsufficientFundsText"), c.refusal);
  EXPECT_EQ(Compendium::GetCollectedQty(pear), 0);
  EXPECT_FALSE(Compendium::IsArtifactDiscovered(pear));
  EXPECT_EQ(Bank::coinsAmount(), c.coins);
  EXPECT_EQ(Bank::fragmentsAmount(), c.fragments);
  // The design's window stays under it, and takes taps again once it is dismissed.
  EXPECT_TRUE(WindowShows());
  world.RunFor(0.3f);
  ASSERT_TRUE(driver.Tap("InsufficientFundsOkay"));
  EXPECT_FALSE(FundsWindowShows());
  EXPECT_TRUE(WindowShows());
  ASSERT_TRUE(driver.Tap("CollectableClose"));
  EXPECT_FALSE(WindowShows());
  ASSERT_TRUE(driver.Tap("CompendiumNext"));
}

INSTANTIATE_TEST_SUITE_P(
    Balances, PurchaseTest,
    ::testing::Values(PurchaseCase{"Plenty", 1000, 50, true, ""},
                      PurchaseCase{"ExactlyThePrices", 250, 4, true, ""},
                      PurchaseCase{"ShortOfCoins", 249, 50, false,
                                   "You need more coins for this design."},
                      PurchaseCase{"ShortOfFragments", 1000, 3, false,
                                   "You need more fragments for this design."},
                      PurchaseCase{"ShortOfBoth", 0, 0, false,
                                   "You need more coins and fragments for this design."}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CompendiumTest, SellingPaysTheFullPriceOfEveryUnitHeldAndKeepsTheRecord) {
  SetBalances(1000, 100);
  Open();
  for (int i = 0; i < 3; ++i) BuyFromSlot(1);
  ASSERT_EQ(Compendium::GetCollectedQty(Design(0, 1)), 3);
  const int coins = Bank::coinsAmount();
  const int fragments = Bank::fragmentsAmount();

  ASSERT_TRUE(driver.Tap("CompendiumSlot1"));
  EXPECT_TRUE(CollectableInfoUIWindow::Instance()->sellButton->interactable());
  ASSERT_TRUE(driver.Tap("CollectableSell"));
  EXPECT_EQ(Bank::coinsAmount(), coins + 750);
  EXPECT_EQ(Bank::fragmentsAmount(), fragments + 12);
  EXPECT_TRUE(SlotInGrey(1));
  EXPECT_EQ(driver.TextOf("CompendiumSlotQty1"), "0");
  // Sold, the design keeps its first date; nothing is left to sell.
  ASSERT_TRUE(driver.Tap("CompendiumSlot1"));
  EXPECT_EQ(driver.TextOf("CollectableQuantity"), "0");
  EXPECT_NE(driver.TextOf("CollectableDate"), "Uncollected");
  EXPECT_FALSE(CollectableInfoUIWindow::Instance()->sellButton->interactable());
}

// A change while the compendium shows marks the design's slot with its chime; one while another
// screen shows (a chest's or the daily bonus's reward) only updates the counts, in silence.
TEST_F(CompendiumTest, AChangeWhileAnotherScreenShowsUpdatesTheCountsOnly) {
  constexpr const char* kChime = "Fantasy Notification 2";
  Open();
  engine::AudioLog::Clear();
  Compendium::AddItem(Design(0, 3), 1);
  EXPECT_EQ(engine::AudioLog::Count(kChime), 1u);
  ASSERT_NE(engine::AudioLog::Last(), nullptr);
  EXPECT_FLOAT_EQ(engine::AudioLog::Last()->volume, 1.0f);
  EXPECT_TRUE(CompendiumUI::Instance()->slotHighlightParticles->activeSelf());

  ASSERT_TRUE(driver.Tap("CompendiumClose"));
  ASSERT_TRUE(driver.WaitForState(State::mainMenu));
  engine::AudioLog::Clear();
  Compendium::AddItem(Design(0, 4), 2);
  EXPECT_EQ(driver.TextOf("CompendiumFamilyCount"), "3");
  EXPECT_EQ(driver.TextOf("CompendiumTotal"), "Total Artifacts Collected: 3");
  EXPECT_FALSE(CompendiumUI::Instance()->slotHighlightParticles->activeSelf());
  EXPECT_EQ(engine::AudioLog::Count(kChime), 0u);
}

// A game's block clears the gesture recognisers when it starts, and the compendium clears them
// at its first showing: each showing puts its swipe back, so pages turn by swipe after a game,
// and a game after the compendium still turns its block.
TEST_F(CompendiumTest, SwipesTurnPagesAfterAGameAndAGameAfterwardsStillTurnsItsBlock) {
  const auto playAndQuit = [this] {
    ASSERT_TRUE(driver.StartThroughMenus({"StandardGame"}));
    ASSERT_TRUE(driver.Tap("GameQuit"));
    ASSERT_TRUE(driver.Tap("MessageDialogYes"));
  };
  playAndQuit();
  Open();  // the first showing, after a game
  ASSERT_TRUE(driver.Tap("CompendiumClose"));
  playAndQuit();
  Open();
  Swipe(-300);
  EXPECT_EQ(Page(), 1);

  ASSERT_TRUE(driver.Tap("CompendiumClose"));
  ASSERT_TRUE(driver.StartThroughMenus({"StandardGame"}));
  const GameBlock* block = Game::current()->gameBlock();
  const glm::quat before = block->cubesHolder->rotation();
  world.Drag({100, 480}, {400, 480}, 6);
  EXPECT_EQ(Page(), 1);  // the drag turned the block, not the page
  EXPECT_LT(std::abs(glm::dot(before, block->cubesHolder->rotation())), 0.9999f);
}

TEST(InsufficientFundsTextTest, TheWindowNamesWhatIsShort) {
  using R = Bank::CanAffordResult;
  EXPECT_EQ(InsufficientFundsWindow::MessageFor(R::needCoins),
            "You need more coins for this design.");
  EXPECT_EQ(InsufficientFundsWindow::MessageFor(R::needFragments),
            "You need more fragments for this design.");
  EXPECT_EQ(InsufficientFundsWindow::MessageFor(static_cast<R>(3)),
            "You need more coins and fragments for this design.");
}

}  // namespace
