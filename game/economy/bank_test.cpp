/*
 * Runs the bank against a preference store and an analytics file in a temporary folder. A change
 * is checked from several sides: the balance read back, the value raised to listeners and the
 * analytics line written. The fixture owns the headless world and listens to both currency events.
 * Replacing that world by a new one on the same folder shows whether a balance reached the disk.
 * The table of additions shares one folder, so each case first sets its own starting balance and
 * reads only the newest analytics line.
 */
#include "game/economy/bank.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/core/user_data.h"
#include "engine/json/json.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/temp_folder.h"
#include "game/block/cube.h"
#include "game/block/family.h"
#include "sdk/analytics/analytics.h"

namespace {

using engine::PreferenceStore;
using Result = Bank::CanAffordResult;

class BankTest : public testing::Test {
 protected:
  void SetUp() override {
    // The folder is set first, so that the world starts on this test's own data.
    engine::UserData::SetFolder(folder_);
    world_ = std::make_unique<engine::HeadlessWorld>();
    Listen();
  }
  void TearDown() override {
    // The events are static members of Bank and the handlers capture this fixture, so both are
    // detached before the world and the fixture go.
    coinsSub_.Reset();
    fragmentsSub_.Reset();
    world_.reset();
    engine::UserData::SetFolder({});
  }

  // What a later run would read: the value as flushed to disk, not the copy in memory. The
  // listeners attach again in the new run, as a new run's screens would.
  int StoredAfterRestart(const char* key, int fallback) {
    // The explicit reset matters: assigning the new world directly would build it while the old
    // one still stood.
    coinsSub_.Reset();
    fragmentsSub_.Reset();
    world_.reset();
    world_ = std::make_unique<engine::HeadlessWorld>();
    Listen();
    // A missing key returns the fallback, so callers pass a value they don't expect: -1 tells a
    // stored 0 from nothing stored.
    return PreferenceStore::GetInt(key, fallback);
  }
  void Listen() {
    // The lists keep growing across restarts; a test that wants only the latest values clears them
    // itself.
    coinsSub_ = Bank::CoinsUpdated.Add([this](int value) { coinEvents_.push_back(value); });
    fragmentsSub_ =
        Bank::FragmentsUpdated.Add([this](int value) { fragmentEvents_.push_back(value); });
  }

  // Members are built in this order, so folder_ can take its path from temp_, and destroyed in
  // reverse, so the folder outlasts the world.
  engine::TempFolder temp_{"lumarith-bank"};
  std::filesystem::path folder_ = temp_.path();
  std::unique_ptr<engine::HeadlessWorld> world_;
  engine::Subscription coinsSub_;
  engine::Subscription fragmentsSub_;
  std::vector<int> coinEvents_;
  std::vector<int> fragmentEvents_;
};

// One line of the analytics file, as far as the currency events fill it.
struct CurrencyEvent {
  // The names visited here must match the parameter keys the bank logs, "Type" and "Count".
  struct Params {
    std::string Type;
    std::int64_t Count = 0;
    template <class V>
    void Visit(V& v) {
      v("Type", Type);
      v("Count", Count);
    }
    bool operator==(const Params&) const = default;
  };
  std::string event;
  Params params;
  template <class V>
  void Visit(V& v) {
    v("event", event);
    v("params", params);
  }
  bool operator==(const CurrencyEvent&) const = default;
  // GoogleTest finds this by its name and prints a mismatch as JSON.
  friend void PrintTo(const CurrencyEvent& e, std::ostream* os) { *os << engine::Json::Write(e); }
};

// Each line is parsed as a JSON object of its own. A file that can't be opened gives an empty
// list, which is how a test sees that nothing was logged.
std::vector<CurrencyEvent> AnalyticsEvents(const std::filesystem::path& folder) {
  std::vector<CurrencyEvent> events;
  std::ifstream in(folder / sdk::Analytics::kFileName);
  for (std::string line; std::getline(in, line);)
    events.push_back(engine::Json::Read<CurrencyEvent>(line));
  return events;
}

TEST_F(BankTest, FreshInstallStartsWithDefaultsWithoutWritingThem) {
  engine::LogCapture log;
  Bank::Init();
  EXPECT_EQ(Bank::coinsAmount(), 200);
  EXPECT_EQ(Bank::fragmentsAmount(), 10);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(log.entries()[0].message, "Bank - coinsAmount: 200");
  // The defaults come from the fallback of the read, so reading a balance must not create its key.
  EXPECT_FALSE(PreferenceStore::HasKey(Bank::kCoinsKey));
  EXPECT_FALSE(PreferenceStore::HasKey(Bank::kFragmentsKey));
}

TEST_F(BankTest, AddCoinsFloorsAtZeroAndRaisesTheStoredBalance) {
  struct Case {
    int start;
    int amount;
    int expected;
    const char* event;
  };
  // The event name follows the sign of the amount, not the outcome: -5 + 3 gives -2, which is
  // stored as 0 and still reported as added.
  const Case cases[] = {
      {200, -500, 0, "Currency Spent"},
      {200, 0, 200, "Currency Spent"},
      {200, 55, 255, "Currency Added"},
      {-5, 3, 0, "Currency Added"},
      // A huge gain saturates instead of wrapping round to a negative sum that floors to 0.
      {2147483000, 1000, 2147483647, "Currency Added"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.amount));
    Bank::SetCoinsAmount(c.start);
    // Setting the start raises an event too; clearing here leaves only the one from AddCoins.
    coinEvents_.clear();
    Bank::AddCoins(c.amount, true);
    const std::vector<CurrencyEvent> events = AnalyticsEvents(folder_);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), (CurrencyEvent{c.event, {"Coins", c.amount}}));
    EXPECT_EQ(Bank::coinsAmount(), c.expected);
    EXPECT_EQ(StoredAfterRestart(Bank::kCoinsKey, -1), c.expected);
    EXPECT_EQ(coinEvents_, std::vector<int>{c.expected});
    EXPECT_TRUE(fragmentEvents_.empty());
  }
}

TEST_F(BankTest, AddFragmentsOfZeroIsReportedAsASpendOfTheUnchangedBalance) {
  // 10 + 0 raises an unchanged 10, then 10 - 25 gives -15 and is held at 0, while the log keeps
  // the full -25.
  Bank::AddFragments(0, true);
  Bank::AddFragments(-25, false);
  EXPECT_EQ(StoredAfterRestart(Bank::kFragmentsKey, -1), 0);
  EXPECT_EQ(fragmentEvents_, (std::vector<int>{10, 0}));
  EXPECT_TRUE(coinEvents_.empty());
  EXPECT_EQ(AnalyticsEvents(folder_), (std::vector<CurrencyEvent>{
                                          {"Currency Spent", {"Fragments", 0}},
                                          {"Currency Spent", {"Fragments", -25}},
                                      }));
}

TEST_F(BankTest, SetAmountsStoreNegativeValuesAsGivenWithoutAnalytics) {
  Bank::SetCoinsAmount(-5);
  Bank::SetFragmentsAmount(-7);
  EXPECT_TRUE(AnalyticsEvents(folder_).empty());
  EXPECT_EQ(StoredAfterRestart(Bank::kCoinsKey, 0), -5);
  EXPECT_EQ(StoredAfterRestart(Bank::kFragmentsKey, 0), -7);
  EXPECT_EQ(coinEvents_, std::vector<int>{-5});
  EXPECT_EQ(fragmentEvents_, std::vector<int>{-7});
}

TEST_F(BankTest, CanAffordFlagsEachPriceNotCovered) {
  struct Case {
    int coinCost;
    int fragmentCost;
    // Nothing is stored in this test, so the prices meet the default balances. 250 and 12 miss
    // both, and the flags 1 and 2 combine to 3.
    Result expected;
  };
  // Balances: 200 coins, 10 fragments.
  const Case cases[] = {
      {200, 10, Result::success},
      {200, 11, Result::needFragments},
      {201, 10, Result::needCoins},
      {250, 12, static_cast<Result>(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.coinCost) + "/" + std::to_string(c.fragmentCost));
    EXPECT_EQ(Bank::CanAfford(c.coinCost, c.fragmentCost), c.expected);
  }
}

// The first design of a family with unit multipliers costs 200 coins and 2 fragments.
TEST_F(BankTest, CanAffordACubeComparesTheBalancesWithItsPrices) {
  Family family;
  Cube* cube = engine::SceneObject::Create("Cube")->AddComponent<Cube>();
  // The cube holds a plain pointer to this local, which must outlive the price checks below.
  cube->family = &family;
  struct Case {
    int coins;
    int fragments;
    Result expected;
  };
  const Case cases[] = {
      {200, 2, Result::success},
      {200, 1, Result::needFragments},
      {199, 1, static_cast<Result>(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + "/" + std::to_string(c.fragments));
    Bank::SetCoinsAmount(c.coins);
    Bank::SetFragmentsAmount(c.fragments);
    EXPECT_EQ(Bank::CanAfford(*cube), c.expected);
  }
}

}  // namespace
