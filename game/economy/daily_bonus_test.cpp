// The daily bonus over the player's days, on a clock the test sets: each start is a run of the
// app on one data folder, past its wait for the cloud record.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/preference_store.h"
#include "engine/random/random.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/temp_folder.h"
#include "engine/time/clock.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/game_services.h"
#include "game/common/wiring.h"
#include "game/economy/bank.h"
#include "game/economy/daily_bonus_manager.h"
#include "game/persistence/cloud_save_data.h"
#include "game/screens/menu/daily_bonus_ui_window.h"
#include "game/screens/screen_keys.h"
#include "game/testing/game_test_world.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::PreferenceStore;

// Zone offsets in these tests are tick counts, so they are written as multiples of this.
constexpr std::int64_t kHour = DateTime::kTicksPerHour;

// Makes the inherited announcement callable from a test, which thereby picks the moment a cloud
// record arrives. It overrides nothing, so other calls get the base class's answers.
class CloudRecordSource : public GameServices {
 public:
  void Deliver(const CloudSaveData& record) { AnnounceCloudData(record); }
};

// One start of the app: when (UTC) and in which zone.
struct Start {
  DateTime utc;
  // Ticks added to UTC to get the player's wall clock; negative lies west.
  std::int64_t zoneOffset = 0;
};

// A day of March 2026. At the default 10:00 UTC the date is the same in every zone used below,
// from five hours west (05:00) to nine hours east (19:00).
DateTime Day(int day, int hour = 10) {
  return DateTime(2026, 3, day, hour, 0, 0, DateTimeKind::Utc);
}

// What one start paid.
struct Paid {
  // The defaults describe a start without a grant, so zero coins and fragments can be compared
  // with the balances as they are.
  bool granted = false;
  int level = 0;
  bool maxedOut = false;
  int coins = 0;
  int fragments = 0;
  std::string shownLevel;  // the window's label
};

void UseClock(const Start& start) {
  engine::Clock::SetCurrent(std::make_shared<engine::FixedClock>(start.utc, start.zoneOffset));
}

// Plays a sequence of app starts on one data folder. Each run builds its own world and destroys it
// on return, so a later run learns of an earlier one only through what was stored.
class DailyBonusTest : public ::testing::Test {
 protected:
  // Runs the app once at `start`, up to its grant; `during` runs after the first frame.
  Paid Run(const Start& start, const std::function<void()>& during = {}) {
    // The world is made first, because a new World brings its own wiring and the services set
    // before it would not carry over. Clock and services are then in place before the first frame.
    GameTestWorld run(GameTestWorld::Options{{}, data_->path()});
    UseClock(start);
    Wiring::Current().services = &cloud_;
    Paid paid;
    // The window heard the reward first: it attached when the scene was built.
    const engine::Subscription heard =
        DailyBonusManager::OnRewardAvailable.Add([&](const BonusReward& reward) {
          // The values are copied out because the reward belongs to the run's state and goes with
          // it. The level is the asset's own, so a capped bonus reports the cap.
          paid = {true,
                  reward.bonusLevel,
                  reward.maxedOut,
                  reward.awardedCoins,
                  reward.awardedFragments,
                  DailyBonusUIWindow::Instance()->rewardLevelText->text()};
        });
    // Taken before the first frame, so the differences below cover all that this start pays.
    const int coinsBefore = Bank::coinsAmount();
    const int fragmentsBefore = Bank::fragmentsAmount();
    // One frame lets start-up get under way, so a record delivered by `during` arrives while the
    // manager is still waiting.
    run.world().Step();
    if (during) during();
    // The limit of 600 frames ends the loop if start-up never finishes; the expectation after it
    // then fails instead of the test hanging.
    for (int frame = 0; frame < 600 && DailyBonusManager::startUpPending(); ++frame)
      run.world().Step();
    EXPECT_FALSE(DailyBonusManager::startUpPending());
    // Without a grant this also proves that the balance did not move.
    EXPECT_EQ(Bank::coinsAmount() - coinsBefore, paid.coins);
    EXPECT_EQ(Bank::fragmentsAmount() - fragmentsBefore, paid.fragments);
    // bonusLevel() answers 0 for a missing key, so the key itself is asked to tell "never written"
    // from a stored 0.
    level_ = PreferenceStore::HasKey(DailyBonusManager::kLevelKey)
                 ? std::optional<int>(DailyBonusManager::bonusLevel())
                 : std::nullopt;
    return paid;
  }

  // Stored state as a run before would have left it.
  void Given(int level, DateTime lastBonusDayLocal, DateTime lastStartUtc,
             std::int64_t zoneOffset = 0) {
    // This world only gives access to the store. It is never stepped, so its own wait can't run
    // out and grant a bonus over the values written here.
    GameTestWorld run(GameTestWorld::Options{{}, data_->path()});
    // The zone is set before the dates are packed, since a local date names an instant only
    // together with a zone.
    UseClock({lastStartUtc, zoneOffset});
    PreferenceStore::SetInt(DailyBonusManager::kLevelKey, level);
    PreferenceStore::SetString(DailyBonusManager::DStr, lastBonusDayLocal.ToBinaryText());
    PreferenceStore::SetString(DailyBonusManager::kLastTimePlayedKey, lastStartUtc.ToBinaryText());
    PreferenceStore::Flush();
  }

  // Gives the next start an empty folder, as on a fresh install. level_ keeps its old value until
  // the next run sets it.
  void ForgetEverything() { data_ = std::make_unique<engine::TempFolder>("lumarith-daily-bonus"); }

  std::unique_ptr<engine::TempFolder> data_ =
      std::make_unique<engine::TempFolder>("lumarith-daily-bonus");
  CloudRecordSource cloud_;
  // The level stored after the latest run; empty while no level was ever written.
  std::optional<int> level_;
};

// What each level pays with the shipped rewards, drawn many times: every amount from the
// bottom of its range up to, never including, its bound; a range whose ends meet pays exactly
// that, and a range of nothing pays nothing into the bank.
TEST(BonusRewardTest, EachLevelPaysFromItsRangeAndNeverItsBound) {
  // Both ends are amounts that can be paid, so the most is one below the range's excluded bound.
  struct Pays {
    int level;
    int leastCoins, mostCoins;
    int leastFragments, mostFragments;
  };
  const Pays table[] = {
      {1, 0, 0, 1, 1},        {2, 10, 14, 0, 0},      {3, 0, 0, 2, 2},    {4, 15, 24, 0, 0},
      {5, 0, 0, 3, 4},        {6, 30, 49, 0, 0},      {7, 0, 0, 5, 6},    {8, 50, 69, 0, 0},
      {9, 30, 39, 6, 7},      {10, 70, 89, 7, 8},     {11, 80, 99, 8, 9}, {12, 90, 109, 9, 10},
      {13, 100, 119, 10, 11}, {14, 110, 139, 11, 13},
  };
  GameTestWorld test;
  test.world().Step();
  // A fixed seed repeats the same draws on each run, so the extremes expected below don't depend
  // on luck.
  engine::Random::InitState(20240611);
  // A reward asset added without a row here fails the test at once.
  ASSERT_EQ(DailyBonusManager::rewardAssets().size(), std::size(table));
  for (const Pays& pays : table) {
    SCOPED_TRACE("level " + std::to_string(pays.level));
    BonusReward& reward = DailyBonusManager::rewardAssets().at(pays.level);
    std::set<int> coins;
    std::set<int> fragments;
    // The widest range has 30 amounts, 110 to 139. With even draws, the chance that 1500 of them
    // miss a given amount is about 1 in 10^22.
    for (int draw = 0; draw < 1500; ++draw) {
      const int coinsBefore = Bank::coinsAmount();
      const int fragmentsBefore = Bank::fragmentsAmount();
      reward.GiveItems();
      coins.insert(reward.awardedCoins);
      fragments.insert(reward.awardedFragments);
      // Checked on every draw, so a payment that differs from the amount kept for the window shows
      // up where it happens.
      ASSERT_EQ(Bank::coinsAmount() - coinsBefore, reward.awardedCoins);
      ASSERT_EQ(Bank::fragmentsAmount() - fragmentsBefore, reward.awardedFragments);
    }
    // The sets are ordered: the first element is the smallest amount drawn, the last the largest.
    EXPECT_EQ(*coins.begin(), pays.leastCoins);
    EXPECT_EQ(*coins.rbegin(), pays.mostCoins);
    // Together with both ends, the count proves there are no gaps: 10 to 14 must give 14 - 10 + 1
    // = 5 different amounts.
    EXPECT_EQ(static_cast<int>(coins.size()), pays.mostCoins - pays.leastCoins + 1);
    EXPECT_EQ(*fragments.begin(), pays.leastFragments);
    EXPECT_EQ(*fragments.rbegin(), pays.mostFragments);
    EXPECT_EQ(static_cast<int>(fragments.size()), pays.mostFragments - pays.leastFragments + 1);
  }
}

TEST_F(DailyBonusTest, TheFirstStartEverRecordsTheDayAndPaysNothing) {
  // 15:00 UTC is 17:00 on the 10th two hours east. With no day stored, IsReady records today and
  // returns false, so the grant ends before it touches the level.
  const Paid paid = Run({Day(10, 15), 2 * kHour});
  EXPECT_FALSE(paid.granted);
  EXPECT_EQ(level_, std::nullopt) << "the level is not written";
  // A second world on the same folder reads what the finished run left behind.
  GameTestWorld look(GameTestWorld::Options{{}, data_->path()});
  UseClock({Day(10, 15), 2 * kHour});
  // The day as its wall-clock date, whose ticks are the 10th's local midnight: what an earlier
  // build, which compared the ticks of the local day, reads from it too.
  const std::optional<DateTime> day =
      DateTime::FromBinaryText(PreferenceStore::GetString(DailyBonusManager::DStr));
  ASSERT_TRUE(day.has_value());
  EXPECT_EQ(day->Ticks(), DateTime(2026, 3, 10, DateTimeKind::Local).Ticks());
  // Having no kind is what lets WallDate take the date as it stands, without converting it to the
  // zone of a later start.
  EXPECT_EQ(day->Kind(), DateTimeKind::Unspecified);
  // The start is noted even when no bonus is paid, as the UTC moment and not the local 17:00.
  EXPECT_EQ(PreferenceStore::GetString(DailyBonusManager::kLastTimePlayedKey),
            Day(10, 15).ToBinaryText());
}

TEST_F(DailyBonusTest, TheLevelFollowsThePlayersDays) {
  // One start and what it must leave behind. A granted step needs a level, because the loop below
  // dereferences it.
  struct Step {
    Start start;
    bool granted;
    std::optional<int> level;  // stored after the start
  };
  // The steps of a case build on each other in one folder. For four days in a row and then a gap
  // from the 14th to the 17th, three dates apart means two days away: 4 - 3 * 2 is -2, held at 0,
  // and the bonus day adds one, giving 1.
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::int64_t east = 2 * kHour;
  // The year set back shows why the last start is never moved back. On the 13th it still reads the
  // 12th, so no day was missed and level 2 climbs to 3. Counted from March 2025, the gap would be
  // 365 days and the level would drop to 1. In the first backwards case, the jump from the 10th to
  // the 12th is only one day away, which costs nothing.
  const Case cases[] = {
      {"next day", {{{Day(10)}, false, std::nullopt}, {{Day(11, 8)}, true, 1}}},
      {"the same day again",
       {{{Day(10)}, false, std::nullopt}, {{Day(11, 1)}, true, 1}, {{Day(11, 23)}, false, 1}}},
      {"day after day climbs by one",
       {{{Day(10)}, false, std::nullopt},
        {{Day(11)}, true, 1},
        {{Day(12)}, true, 2},
        {{Day(13)}, true, 3}}},
      {"two days away fall by six",
       {{{Day(10)}, false, std::nullopt},
        {{Day(11)}, true, 1},
        {{Day(12)}, true, 2},
        {{Day(13)}, true, 3},
        {{Day(14)}, true, 4},
        {{Day(17)}, true, 1}}},
      {"the clock set backwards pays nothing until the recorded day has passed",
       {{{Day(10)}, false, std::nullopt},
        {{Day(12)}, true, 1},
        {{Day(11)}, false, 1},
        {{Day(12, 20)}, false, 1},
        {{Day(13)}, true, 2}}},
      {"a zone change back across midnight does not pay the day twice",
       {{{Day(10, 12)}, false, std::nullopt},
        {{Day(11, 12)}, true, 1},
        // 01:00 UTC on the 12th is still the 11th five hours west.
        {{DateTime(2026, 3, 12, 1, 0, 0, DateTimeKind::Utc), -5 * kHour}, false, 1},
        {{Day(12, 12), -5 * kHour}, true, 2}}},
      {"a zone east of UTC counts its own midnights",
       {{{Day(10, 12), east}, false, std::nullopt},
        // 23:00 UTC on the 10th is already the 11th two hours east.
        {{DateTime(2026, 3, 10, 23, 0, 0, DateTimeKind::Utc), east}, true, 1}}},
      {"travelling east, the next calendar day there is a bonus day",
       {{{Day(10, 12)}, false, std::nullopt},
        // 16:00 UTC on the 10th is 01:00 on the 11th nine hours east.
        {{Day(10, 16), 9 * kHour}, true, 1},
        {{Day(10, 20), 9 * kHour}, false, 1}}},
      {"travelling west, the same calendar day does not pay again and a missed day is one",
       {{{Day(10, 12)}, false, std::nullopt},
        {{Day(11, 12)}, true, 1},
        // 03:00 UTC on the 12th is still the 11th five hours west.
        {{Day(12, 3), -5 * kHour}, false, 1},
        {{Day(13, 12), -5 * kHour}, true, 2}}},
      {"a clock set back a year neither pays nor costs the level at the next right start",
       {{{Day(10)}, false, std::nullopt},
        {{Day(11)}, true, 1},
        {{Day(12)}, true, 2},
        {{DateTime(2025, 3, 12, 10, 0, 0, DateTimeKind::Utc)}, false, 2},
        {{Day(13)}, true, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases must not see each other's days, while the steps inside a case must.
    ForgetEverything();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("start " + std::to_string(i));
      const Step& step = c.steps[i];
      const Paid paid = Run(step.start);
      EXPECT_EQ(paid.granted, step.granted);
      if (paid.granted) {
        EXPECT_EQ(paid.level, *step.level);
      }
      // Compared after unpaid starts too, which must leave the stored level as it was, or still
      // unwritten.
      EXPECT_EQ(level_, step.level);
    }
  }
}

// The days away are the calendar days between the last start's date and today's, on the
// player's wall clock: neither the hour of either start nor the zone's distance from UTC counts.
// From level 7, one day away climbs to 8; two fall by six, to 2.
TEST_F(DailyBonusTest, DaysAwayAreTheCalendarDaysBetweenTheStartsInAnyZone) {
  struct Moment {
    int day;
    int hour;
  };
  struct Case {
    const char* name;
    std::int64_t zoneOffset;
    Moment lastStart;  // local
    Moment today;      // local
    int level;
  };
  const std::int64_t east = 9 * kHour;
  const std::int64_t west = -5 * kHour;
  // Hours would mislead here. From 23:00 on the 10th to 01:00 on the 12th is 26 hours, yet the
  // 11th lies between and counts as one day away. From 23:00 on the 10th to 09:00 on the 13th is
  // only 58 hours, yet the 11th and the 12th make two.
  const Case cases[] = {
      {"UTC, one day away", 0, {10, 8}, {12, 10}, 8},
      {"nine hours east, one day away", east, {10, 8}, {12, 10}, 8},
      {"nine hours east, one day away from a late start to an early one",
       east,
       {10, 23},
       {12, 1},
       8},
      {"five hours west, one day away", west, {10, 8}, {12, 10}, 8},
      {"UTC, two days away from a late start", 0, {10, 23}, {13, 9}, 2},
      {"UTC, two days away from a start at midnight", 0, {10, 0}, {13, 9}, 2},
      {"nine hours east, two days away", east, {10, 8}, {13, 10}, 2},
      {"five hours west, two days away from a late start", west, {10, 22}, {13, 9}, 2},
  };
  const auto utc = [](Moment local, std::int64_t zoneOffset) {
    // Wall time is UTC plus the offset, so the offset is taken off again: 08:00 on the 10th nine
    // hours east is 23:00 UTC on the 9th.
    return DateTime(2026, 3, local.day, local.hour, 0, 0, DateTimeKind::Utc).AddTicks(-zoneOffset);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetEverything();
    // The last bonus day is given as a local midnight, the form of an earlier build, so the
    // reading that converts to today's zone is covered as well. It falls on the date of the last
    // start.
    Given(7, DateTime(2026, 3, c.lastStart.day, DateTimeKind::Local),
          utc(c.lastStart, c.zoneOffset), c.zoneOffset);
    const Paid paid = Run({utc(c.today, c.zoneOffset), c.zoneOffset});
    EXPECT_TRUE(paid.granted);
    EXPECT_EQ(paid.level, c.level);
    EXPECT_EQ(level_, c.level);
    EXPECT_EQ(paid.shownLevel, "Reward Level " + std::to_string(c.level));
  }
}

TEST_F(DailyBonusTest, BeyondTheLastRewardTheCapIsPaidAndShownWithAPlus) {
  // The next day asks for level 15, which has no reward asset. The manager then falls back to the
  // settings' highest level and marks the reward as maxed out.
  Given(14, DateTime(2026, 3, 10, DateTimeKind::Local), Day(10));
  const Paid paid = Run({Day(11)});
  EXPECT_TRUE(paid.granted);
  EXPECT_EQ(paid.level, 14);
  EXPECT_TRUE(paid.maxedOut);
  EXPECT_EQ(paid.shownLevel, "Reward Level 14+");
  // The step to 15 is written first and then replaced by the cap, so the stored level can't climb
  // further on later days.
  EXPECT_EQ(level_, 14);
  EXPECT_GE(paid.coins, 110);
  EXPECT_LT(paid.coins, 140);
  EXPECT_GE(paid.fragments, 11);
  EXPECT_LT(paid.fragments, 14);
}

TEST_F(DailyBonusTest, ACloudRecordWithinTheWaitRaisesTheLevelBeforeTheGrant) {
  Given(4, DateTime(2026, 3, 10, DateTimeKind::Local), Day(10));
  CloudSaveData record;
  // Higher than the stored 4, so the merge takes it over, and the grant then adds one to make 10.
  record.bonusLevel = 9;
  // Later than the stored start at 10:00, so it becomes the last start. It is still the 10th, so
  // no day of absence arises on the 11th.
  record.timeSaved = Day(10, 20).ToBinary();
  const Paid paid = Run({Day(11)}, [&] { cloud_.Deliver(record); });
  EXPECT_EQ(paid.level, 10);
}

TEST_F(DailyBonusTest, ACloudRecordAfterTheWaitLeavesTheLevelAlone) {
  Given(4, DateTime(2026, 3, 10, DateTimeKind::Local), Day(10));
  const Paid paid = Run({Day(11)});
  EXPECT_EQ(paid.level, 5);
  // Later the same day, the record comes after the wait.
  GameTestWorld later(GameTestWorld::Options{{}, data_->path()});
  UseClock({Day(11, 12)});
  // The new World has wiring of its own, so the record source is installed again.
  Wiring::Current().services = &cloud_;
  later.world().Step();
  // Half a second past the deadline the manager has given up its subscription to cloud records.
  later.world().RunFor(DailyBonusManager::kCloudWait + 0.5f);
  CloudSaveData record;
  // Above the stored 5, so a merge would show. This second start on the 11th grants nothing
  // either, which leaves 5 as the only right answer.
  record.bonusLevel = 9;
  cloud_.Deliver(record);
  EXPECT_EQ(DailyBonusManager::bonusLevel(), 5);
}

TEST_F(DailyBonusTest, TheWindowShowsWhatWasPaidAndLeavesByItselfOrOnATap) {
  enum class Leave { byItself, onATap, onTheBackKey };
  struct Case {
    const char* name;
    Leave leave;
  };
  for (const Case c : {Case{"by itself", Leave::byItself}, Case{"on a tap", Leave::onATap},
                       Case{"on the back key", Leave::onTheBackKey}}) {
    SCOPED_TRACE(c.name);
    // Writes yesterday as the last bonus day again, so every case gets a grant although all three
    // share one folder. Level 0 plus one pays level 1: a single fragment.
    Given(0, DateTime(2026, 3, 10, DateTimeKind::Local), Day(10));
    GameTestWorld run(GameTestWorld::Options{{}, data_->path()});
    UseClock({Day(11)});
    engine::HeadlessWorld& world = run.world();
    world.Step();
    // Just past the wait, so the bonus is granted and the window is up.
    world.RunFor(DailyBonusManager::kCloudWait + 0.1f);
    DailyBonusUIWindow* window = DailyBonusUIWindow::Instance();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->sceneObject().activeSelf());
    EXPECT_EQ(window->rewardLevelText->text(), "Reward Level 1");
    EXPECT_FALSE(window->coinsReward->activeSelf()) << "level 1 pays no coins";
    EXPECT_TRUE(window->fragmentsReward->activeSelf());
    EXPECT_EQ(window->fragmentsRewardText->text(), "1");
    EXPECT_EQ(window->fragmentsReward->GetComponent<engine::RectTransform>()->anchoredPosition().x,
              window->rowSlotX[0])
        << "the one row shown takes the first place";
    // Lets the window finish sliding in before it is tapped, sent back or left alone.
    world.RunFor(DailyBonusUIWindow::kSlideDuration + 0.1f);

    if (c.leave == Leave::onATap) {
      ASSERT_TRUE(world.ClickByName("DailyBonusPanel"));
    } else if (c.leave == Leave::onTheBackKey) {
      ScreenKeys::Back();
    } else {
      world.RunFor(9.0f);
      EXPECT_TRUE(window->sceneObject().activeSelf()) << "ten seconds are not up";
      world.RunFor(0.5f);
    }
    // Each way of leaving gets the length of one slide and a margin of 0.1 s before the window
    // must be inactive.
    world.RunFor(DailyBonusUIWindow::kSlideDuration + 0.1f);
    EXPECT_FALSE(window->sceneObject().activeSelf());
  }
}

}  // namespace
