// A cloud record handed in as the cloud save would hand it: balances, the collection and the
// time limits merge by their rules, and the merge itself writes nothing to the cloud.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/json.h"
#include "engine/prefs/preference_store.h"
#include "engine/time/date_time.h"
#include "game/block/cubes_collection.h"
#include "game/collection/compendium.h"
#include "game/common/game_services.h"
#include "game/common/wiring.h"
#include "game/economy/bank.h"
#include "game/persistence/aes.h"
#include "game/persistence/cloud_save_data.h"
#include "game/rules/game_type.h"
#include "game/testing/game_test_world.h"

namespace {

// Stands in for the real services. Deliver lets a test announce a record of its own making, and
// the counter shows whether a merge asked for a cloud save.
class CloudRecordSource : public GameServices {
 public:
  int cloudSaves = 0;
  bool IsLocalUserAuthenticated() const override { return true; }
  void SaveToCloud() override { ++cloudSaves; }
  void Deliver(const CloudSaveData& record) { AnnounceCloudData(record); }
};

class CloudSaveMergeTest : public ::testing::Test {
 protected:
  CloudSaveMergeTest() {
    // Both members are already built when this body runs, so the address belongs to a finished
    // object. The services are put in place before the first step, so anything that runs in that
    // step finds them.
    Wiring::Current().services = &cloud;
    world.world().Step();
  }

  // Each quantity becomes one item whose familyIndex is its position: {5, 4} gives item 0 with 5
  // and item 1 with 4, a total of 9.
  static std::vector<CollectedItem> Bakery(std::vector<int> quantities) {
    std::vector<CollectedItem> items;
    for (std::size_t i = 0; i < quantities.size(); ++i)
      items.push_back({"Bakery", static_cast<int>(i), 0, quantities[i]});
    return items;
  }

  GameTestWorld world;
  CloudRecordSource cloud;
};

TEST_F(CloudSaveMergeTest, TheLargerBalanceWins) {
  struct Case {
    int local, cloudValue, expected;
  };
  // The last case has a negative cloud balance: 0 against -4 keeps 0, and the fragments, 1 against
  // -3, keep 1.
  const Case cases[] = {{500, 300, 500}, {100, 300, 300}, {300, 300, 300}, {0, -4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.local) + " against " + std::to_string(c.cloudValue));
    Bank::SetCoinsAmount(c.local);
    // Fragments stay one above coins on both sides, so a merge that mixed up the two currencies
    // would fail here.
    Bank::SetFragmentsAmount(c.local + 1);
    CloudSaveData record;
    record.coinsCount = c.cloudValue;
    record.fragmentsCount = c.cloudValue + 1;
    cloud.Deliver(record);
    EXPECT_EQ(Bank::coinsAmount(), c.expected);
    EXPECT_EQ(Bank::fragmentsAmount(), c.expected + 1);
  }
  EXPECT_EQ(cloud.cloudSaves, 0);
}

TEST_F(CloudSaveMergeTest, OnlyACloudCollectionHoldingMoreReplacesTheLocalOneAndIsSavedHere) {
  struct Case {
    const char* name;
    std::vector<int> local, cloudList;
    bool replaced;
  };
  // The cases set totals against entry counts and single quantities. In the first, ten items of 1
  // make 10 and beat 5 + 4 = 9, although both local items hold more than their cloud counterparts.
  // In the second, a single 9 loses to 5 + 5 = 10. In the third, 12 meets 12 and the local list
  // stays.
  const Case cases[] = {
      {"cloud holds more", {5, 4}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, true},
      {"cloud holds less", {5, 5}, {9}, false},
      {"equal totals keep the local", {6, 6}, {4, 4, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Compendium::ImportCollectedItemsList(Bakery(c.local));
    // Removing the key after the import means that a key found later can only have been written by
    // the merge.
    engine::PreferenceStore::DeleteKey(Compendium::SaveFileName);
    CloudSaveData record;
    record.collectionList = Bakery(c.cloudList);
    cloud.Deliver(record);
    EXPECT_EQ(Compendium::collectionList(), c.replaced ? record.collectionList : Bakery(c.local));
    if (c.replaced) {
      // Comparing the decrypted text with freshly written JSON checks the encryption key and the
      // wrapper's layout as well as the items.
      EXPECT_EQ(
          Cryptography::AES::Decrypt(engine::PreferenceStore::GetString(Compendium::SaveFileName),
                                     Compendium::Thingy),
          engine::Json::Write(Compendium::CollectionWrapper{record.collectionList}));
    } else {
      EXPECT_FALSE(engine::PreferenceStore::HasKey(Compendium::SaveFileName));
    }
  }
  EXPECT_EQ(cloud.cloudSaves, 0) << "the merged collection is saved locally only";
}

TEST_F(CloudSaveMergeTest, EveryNamedVariantTakesTheCloudTimeLimitWithoutComparing) {
  GameType* limited = GameType::GetVariableTimedGame("LimitedTimeGame");
  ASSERT_NE(limited, nullptr);
  // Sphere and not fixed is a variant that the record gives no valid limit for, so the last two
  // checks can tell whether the merge left these flags as they were.
  limited->isSphere = true;
  limited->isFixed = false;
  // GetTimeLimitValue takes no variant and answers for the flags as they stand. The helper
  // therefore sets them, reads the value and puts them back, which keeps each reading from
  // disturbing the next one.
  const auto limitOf = [&](bool sphere, bool fixed) {
    const bool wasSphere = limited->isSphere, wasFixed = limited->isFixed;
    limited->isSphere = sphere;
    limited->isFixed = fixed;
    const std::int64_t value = limited->GetTimeLimitValue();
    limited->isSphere = wasSphere;
    limited->isFixed = wasFixed;
    return value;
  };
  // These two limits are read before the merge, because afterwards there would be nothing to
  // compare the untouched variants with.
  const std::int64_t cubeFree = limitOf(false, false);
  const std::int64_t sphereFree = limitOf(true, false);
  CloudSaveData record;
  // The middle entry pairs a real leaderboard of this game with an unknown type name. If entries
  // were matched by leaderboard alone, the free sphere limit would become 99.
  record.timeLimits = {{limited->fixedSphereLeaderboardID, "LimitedTimeGame", 1234},
                       {limited->sphereLeaderboardID, "NoSuchGame", 99},
                       {limited->fixedCubeLeaderboardID, "LimitedTimeGame", 999999}};
  cloud.Deliver(record);
  EXPECT_EQ(limitOf(true, true), 1234) << "a shorter limit is taken too";
  EXPECT_EQ(limitOf(false, true), 999999);
  EXPECT_EQ(limitOf(false, false), cubeFree);
  EXPECT_EQ(limitOf(true, false), sphereFree) << "an entry of an unknown game type is skipped";
  EXPECT_TRUE(limited->isSphere);
  EXPECT_FALSE(limited->isFixed);
}

TEST(CloudSaveDataTest, TheStoredFormKeepsItsKeysInOrderWithAngleBrackets) {
  CloudSaveData record;
  record.coinsCount = 120;
  record.fragmentsCount = 7;
  // The braces in the name are deliberate: the stored form swaps braces for angle brackets inside
  // strings too, and reading has to turn them back.
  record.collectionList = {{"Odd {name}", 2, 630000000000000000, 3}};
  record.timeLimits = {{"board", "LimitedTimeGame", 90000}};
  record.timeSaved = engine::DateTime(2020, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc).ToBinary();
  record.bonusLevel = 4;
  const std::string bytes = record.ToBytes();
  // The whole text is compared, so a renamed key, a changed order or added white space fails the
  // test.
  EXPECT_EQ(bytes,
            "<\"coinsCount\":120,\"fragmentsCount\":7,\"collectionList\":[<\"familyName\":\"Odd "
            "<name>\",\"familyIndex\":2,\"_dateDiscovered\":630000000000000000,\"qty\":3>],"
            "\"timeLimits\":[<\"leaderboardID\":\"board\",\"gameTypeName\":\"LimitedTimeGame\","
            "\"currentValue\":90000>],\"timeSaved\":" +
                std::to_string(record.timeSaved) + ",\"bonusLevel\":4>");
  // The top two bits of the binary date hold its kind and the other 62 its ticks, so shifting by
  // 62 leaves 1 for UTC.
  EXPECT_EQ(record.timeSaved >> 62, 1) << "the UTC kind";
  const std::optional<CloudSaveData> back = CloudSaveData::FromBytes(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->collectionList, record.collectionList) << "braces in a name survive";
  EXPECT_EQ(back->bonusLevel, 4);
  // Empty or cut-off text must give no record at all, since a record of default values would look
  // like real progress of zero.
  EXPECT_FALSE(CloudSaveData::FromBytes("").has_value());
  EXPECT_FALSE(CloudSaveData::FromBytes("<\"coinsCount\":").has_value());
  // Keys missing from readable text are no failure: they keep their defaults, here 0 coins.
  const std::optional<CloudSaveData> partial = CloudSaveData::FromBytes("<\"bonusLevel\":2>");
  ASSERT_TRUE(partial.has_value());
  EXPECT_EQ(partial->coinsCount, 0);
}

}  // namespace
