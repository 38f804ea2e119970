// The collection kept across runs: enciphered in the preference store, read back on the first
// frame of the next run, imported against the catalogue, and never lost to a damaged record.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/crypto/cipher.h"
#include "engine/json/json.h"
#include "engine/prefs/preference_store.h"
#include "engine/testing/temp_folder.h"
#include "engine/time/clock.h"
#include "game/block/cube.h"
#include "game/block/cubes_collection.h"
#include "game/block/family.h"
#include "game/collection/compendium.h"
#include "game/common/game_services.h"
#include "game/common/wiring.h"
#include "game/economy/daily_bonus_manager.h"
#include "game/persistence/aes.h"
#include "game/testing/game_test_world.h"
#include "gpgs_ids.h"
#include "sdk/analytics/analytics.h"

namespace {

using engine::PreferenceStore;

// The services as a test sees them: what was asked, in order, and whether anyone is signed in.
class RecordingServices : public GameServices {
 public:
  explicit RecordingServices(std::filesystem::path analyticsFile)
      : analyticsFile_(std::move(analyticsFile)) {}

  bool signedIn = false;
  std::vector<std::string> calls;
  std::vector<int> startAchievementTotals;

  bool IsLocalUserAuthenticated() const override { return signedIn; }
  void PostScore(const std::string& leaderboardID, std::int64_t score,
                 const std::function<void(bool)>& callback) override {
    // Goes into the same list as the other calls, so that one comparison checks both what was
    // asked and in which order.
    calls.push_back("post " + leaderboardID + " " + std::to_string(score));
    // AddItem posts with an empty callback, and calling an empty std::function throws.
    if (callback) callback(signedIn);
  }
  void DoArtifactAchievements() override {
    // The number of events written so far becomes part of the text, which shows that the event was
    // logged before the achievements were asked for.
    calls.push_back("artifact achievements after " + std::to_string(AnalyticsLines()) +
                    " analytics events");
  }
  void DoCompendiumStartAchievements(int totalCollected) override {
    // Kept apart from `calls`, so the delayed check can be counted without regard to the calls
    // made at once.
    startAchievementTotals.push_back(totalCollected);
  }
  void SaveToCloud() override { calls.push_back("cloud save"); }

 private:
  // Reads the file afresh at each call. A file that does not exist yet fails to open, the first
  // getline fails, and the count is 0.
  int AnalyticsLines() const {
    std::ifstream file(analyticsFile_);
    int lines = 0;
    for (std::string line; std::getline(file, line);) ++lines;
    return lines;
  }
  std::filesystem::path analyticsFile_;
};

// Each test begins inside a run that has already loaded its store. Tests that need particular
// stored text write it, flush, and call Restart, which builds a new world on the same folder and
// so takes the real loading path.
class CompendiumStoreTest : public ::testing::Test {
 protected:
  CompendiumStoreTest() { StartRun(); }
  ~CompendiumStoreTest() override { EndRun(); }

  // A run of the app on the test's data folder, past its first frame (the collection loaded).
  void StartRun() {
    run_.emplace(GameTestWorld::Options{{}, data_.path()});
    // The clock and the services are in place before the first step, because that step loads the
    // collection and may start the delayed check that later calls the services.
    engine::Clock::SetCurrent(clock_);
    services_ = std::make_unique<RecordingServices>(data_.path() / sdk::Analytics::kFileName);
    // The wiring gets a plain pointer; the fixture keeps ownership and has to keep the object
    // alive as long as the run.
    Wiring::Current().services = services_.get();
    run_->world().Step();
  }
  void EndRun() {
    // The world goes before the services it points to, so nothing in its teardown can reach a
    // destroyed object.
    run_.reset();
    services_.reset();
  }
  void Restart() {
    EndRun();
    StartRun();
  }

  engine::HeadlessWorld& world() { return run_->world(); }
  RecordingServices& services() { return *services_; }
  // Looks the design up in the current catalogue by family name and member index, so tests do not
  // depend on the order of the families.
  static Cube& Design(const std::string& family, int member) {
    return *CubesCollection::Instance()->GetFamilyMembers(family)[static_cast<std::size_t>(member)];
  }
  // The date comes last here so that it can default to 0, while the record itself holds it before
  // the quantity; the braces put the two back in the record's order.
  static CollectedItem Item(std::string family, int index, int qty, std::int64_t date = 0) {
    return {std::move(family), index, date, qty};
  }
  static std::string StoredText() { return PreferenceStore::GetString(Compendium::SaveFileName); }
  // The same JSON that a save enciphers, so it serves both as plain stored text and as the
  // expected result of deciphering.
  static std::string RecordJson(const std::vector<CollectedItem>& items) {
    return engine::Json::Write(Compendium::CollectionWrapper{items});
  }

  // One folder for the whole test, shared by its runs: this is what carries the store across a
  // Restart.
  engine::TempFolder data_{"lumarith-compendium"};
  // Time stands still, so the saved time can be compared exactly and the day in a damaged copy's
  // file name is known.
  std::shared_ptr<engine::FixedClock> clock_ = std::make_shared<engine::FixedClock>(
      engine::DateTime(2026, 12, 24, 9, 30, 0, engine::DateTimeKind::Utc));
  // Optional, so that a run can be destroyed and another built in its place within one test.
  std::optional<GameTestWorld> run_;
  std::unique_ptr<RecordingServices> services_;
};

TEST_F(CompendiumStoreTest, TheCollectionSurvivesARestartEncipheredWithItsSaveTime) {
  Compendium::AddItem(Design("Bakery", 2), 3);
  Compendium::AddItem(Design("Fruit Bowl", 0));
  // The second add of this design raises its record from 3 to 4 and leaves it in first place,
  // ahead of the Fruit Bowl record.
  Compendium::AddItem(Design("Bakery", 2));
  Compendium::SaveCompendiumData(false);
  const std::vector<CollectedItem> saved = Compendium::collectionList();

  // Enciphered: the stored text is the cipher's, and deciphers to the record's compact JSON.
  EXPECT_EQ(StoredText().find("familyName"), std::string::npos);
  // Compares the exact text, field names and order included. The order matters beyond looks: the
  // salvage of a damaged record searches for objects that open with familyName.
  EXPECT_EQ(Cryptography::AES::Decrypt(StoredText(), Compendium::Thingy),
            R"({"collectionList":[{"familyName":"Bakery","familyIndex":2,"_dateDiscovered":)" +
                std::to_string(saved[0]._dateDiscovered) +
                R"(,"qty":4},{"familyName":"Fruit Bowl","familyIndex":0,"_dateDiscovered":)" +
                std::to_string(saved[1]._dateDiscovered) + R"(,"qty":1}]})");
  EXPECT_EQ(PreferenceStore::GetString(Compendium::LastSaveTimeKey),
            clock_->UtcNow().ToBinaryText());

  Restart();
  EXPECT_EQ(Compendium::collectionList(), saved);
  EXPECT_EQ(Compendium::GetCollectedQty(Design("Bakery", 2)), 4);
}

// Plain text fails to decipher and is then read as it stands. No checksum has been stored at this
// point, so none is compared.
TEST_F(CompendiumStoreTest, APlainJsonRecordLoadsAndIsEncipheredByTheNextSave) {
  const std::vector<CollectedItem> items{Item("Bakery", 1, 2, 42), Item("Fruit Bowl", 3, 1, 7)};
  PreferenceStore::SetString(Compendium::SaveFileName, RecordJson(items));
  PreferenceStore::Flush();
  Restart();
  EXPECT_EQ(Compendium::collectionList(), items);
  Compendium::SaveCompendiumData(false);
  EXPECT_EQ(Cryptography::AES::Decrypt(StoredText(), Compendium::Thingy), RecordJson(items));
}

TEST_F(CompendiumStoreTest, ImportKeepsOnlyTheFirstRecordOfEachDesignTheCatalogueHolds) {
  // Taken from the catalogue, so that an index equal to it is the first one past the family's end,
  // however large the family is.
  const int members =
      static_cast<int>(CubesCollection::Instance()->GetFamily("Bakery")->members.size());
  // Entries 0, 5 and 7 stay. The unknown family, the lower-case name (names compare exactly) and
  // the indexes -1 and `members` are set aside as unknown, and entry 6 is dropped because entry 0
  // already holds its design.
  const std::vector<CollectedItem> list{
      Item("Bakery", 5, 2),  Item("No Such Family", 0, 9), Item("bakery", 1, 9),
      Item("Bakery", -1, 9), Item("Bakery", members, 9),   Item("Fruit Bowl", 0, 1),
      Item("Bakery", 5, 7),  Item("Bakery", 0, 0),
  };
  Compendium::AddItem(Design("Sweet Shop", 0), 5);  // replaced whole by the import
  Compendium::ImportCollectedItemsList(list);
  EXPECT_EQ(Compendium::collectionList(), (std::vector<CollectedItem>{list[0], list[5], list[7]}));
  EXPECT_FALSE(Compendium::IsArtifactDiscovered(Design("Sweet Shop", 0)));
  EXPECT_TRUE(Compendium::IsArtifactDiscovered(Design("Bakery", 0)))
      << "a sold design keeps its record";
  // 2 + 1 + 0: the quantities of 9 in the records set aside do not count.
  EXPECT_EQ(Compendium::TotalCollectedItems(), 3);
}

// Records of designs the catalogue no longer holds (a family renamed or removed, a design gone)
// are no part of the collection, but every save writes them back as they were read: the
// start-up's save, a purchase's, the merge of a cloud record that replaces the collection, and
// the next run's.
TEST_F(CompendiumStoreTest, RecordsOfDesignsTheCatalogueNoLongerHoldsSurviveEverySave) {
  const int members =
      static_cast<int>(CubesCollection::Instance()->GetFamily("Bakery")->members.size());
  const CollectedItem held = Item("Bakery", 1, 2, 42);
  const std::vector<CollectedItem> unknown{Item("Old Sweet Shop", 0, 3, 11),
                                           Item("Bakery", members, 1, 12)};
  // The known record stands between the unknown ones. A save writes known records first, so the
  // order changes and the checks below count records rather than compare lists.
  PreferenceStore::SetString(Compendium::SaveFileName, RecordJson({unknown[0], held, unknown[1]}));
  PreferenceStore::Flush();
  Restart();
  EXPECT_EQ(Compendium::collectionList(), std::vector<CollectedItem>{held});
  EXPECT_EQ(Compendium::TotalCollectedItems(), 2);

  // Reads back what the last save wrote. A count of exactly 1 catches a record that was lost as
  // well as one written twice. Deciphering also proves that a save took place, since the text
  // stored above was plain JSON.
  const auto keepsThem = [&](const char* after) {
    SCOPED_TRACE(after);
    const std::vector<CollectedItem> stored =
        engine::Json::Read<Compendium::CollectionWrapper>(
            Cryptography::AES::Decrypt(StoredText(), Compendium::Thingy))
            .collectionList;
    for (const CollectedItem& item : unknown)
      EXPECT_EQ(std::count(stored.begin(), stored.end(), item), 1) << item.familyName;
  };
  // Runs half a second past the wait, so that the start-up's save has been made.
  world().RunFor(DailyBonusManager::kCloudWait + 0.5f);
  keepsThem("the start-up's save");
  Compendium::AddItem(Design("Fruit Bowl", 0));
  Compendium::SaveCompendiumData(false);
  keepsThem("a purchase's save");
  // The cloud's total of 2 + 1 + 5 = 8 beats the 3 held here, so its list replaces the collection.
  // It carries neither unknown record, so both must come from those kept on this device.
  Compendium::MergeCloudCollection({held, Item("Fruit Bowl", 0, 1), Item("Fruit Bowl", 1, 5)});
  ASSERT_EQ(Compendium::GetCollectedQty(Design("Fruit Bowl", 1)), 5) << "the cloud's list won";
  keepsThem("a cloud record's merge");
  Restart();
  world().RunFor(DailyBonusManager::kCloudWait + 0.5f);
  keepsThem("the next run's save");
  EXPECT_EQ(Compendium::TotalCollectedItems(), 8);
}

TEST_F(CompendiumStoreTest, ADamagedRecordLeavesTheCollectionEmptyAndIsKeptAsideBeforeAnySave) {
  struct Case {
    const char* name;
    std::string stored;
  };
  // Deciphers without error but holds broken JSON, so the failure comes from the JSON reader and
  // not from the cipher.
  const std::string cipherOfNonsense =
      Cryptography::AES::Encrypt("{\"collectionList\":[{", Compendium::Thingy);
  // The 30 characters of the second case end inside the first familyName key, so the salvage finds
  // no start of a record and the collection is left empty, as in the other two cases.
  const Case cases[] = {
      {"neither cipher nor JSON", "not a collection at all"},
      {"cut short", RecordJson({Item("Bakery", 1, 2)}).substr(0, 30)},
      {"deciphers to broken JSON", cipherOfNonsense},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the copies left by the previous case, so that the one found below belongs to this
    // case.
    for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
      if (entry.path().filename().string().find(".damaged-") != std::string::npos)
        std::filesystem::remove(entry.path());
    PreferenceStore::SetString(Compendium::SaveFileName, c.stored);
    PreferenceStore::Flush();
    // Set up before the restart, because the errors are logged while the new run loads.
    engine::LogCapture log;
    Restart();
    EXPECT_TRUE(Compendium::collectionList().empty());

    std::vector<std::filesystem::path> kept;
    // A match at position 0 means the file name starts with the record's name and the day; what
    // follows the day is left open.
    for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
      if (entry.path().filename().string().rfind(
              std::string(Compendium::SaveFileName) + ".damaged-20261224-", 0) == 0)
        kept.push_back(entry.path());
    // An assertion that ends the test, since the lines below use the first element.
    ASSERT_EQ(kept.size(), 1u);
    std::stringstream text;
    text << std::ifstream(kept[0], std::ios::binary).rdbuf();
    // The copy holds the stored text itself, still enciphered in the third case, and not the JSON
    // made from it.
    EXPECT_EQ(text.str(), c.stored);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, kept[0].string()));

    // The player plays on: the next save writes the new collection, the copy stays.
    Compendium::AddItem(Design("Fruit Bowl", 1));
    Compendium::SaveCompendiumData(false);
    EXPECT_NE(StoredText(), c.stored);
    EXPECT_TRUE(std::filesystem::exists(kept[0]));
  }
}

TEST_F(CompendiumStoreTest, AddingADesignAnnouncesReportsThenPostsTheTotal) {
  Cube& bun = Design("Bakery", 4);
  Compendium::AddItem(Design("Fruit Bowl", 0), 2);
  // Empties the list of calls but not the analytics file, which already holds the Fruit Bowl
  // event; the counts below therefore begin at 2.
  services().calls.clear();
  // Writes into the services' list, so the announcement takes its place among the recorded calls.
  const engine::Subscription heard = Compendium::CollectableAdded.Add([&](Cube* cube, int qty) {
    EXPECT_EQ(cube, &bun);
    services().calls.push_back("added " + std::to_string(qty));
  });
  Compendium::AddItem(bun);
  Compendium::AddItem(bun, 2);
  const std::string post = std::string("post ") + GPGSIds::leaderboard_total_artifacts_collected;
  // The posted score is the total of the whole collection: 2 Fruit Bowl + 1 bun = 3, then 3 + 2 =
  // 5. The announcement carries just the amount added.
  EXPECT_EQ(services().calls,
            (std::vector<std::string>{
                "added 1", "artifact achievements after 2 analytics events", post + " 3", "added 2",
                "artifact achievements after 3 analytics events", post + " 5"}));
  EXPECT_EQ(Compendium::collectionList().size(), 2u);

  services().calls.clear();
  Compendium::RemoveItem(bun);
  // A sale announces the loss of all 3 held, and neither checks achievements nor posts a score.
  EXPECT_EQ(services().calls, (std::vector<std::string>{"added -3"}));
  EXPECT_TRUE(Compendium::IsArtifactDiscovered(bun));
  EXPECT_EQ(Compendium::GetCollectedQty(bun), 0);
}

TEST_F(CompendiumStoreTest, OnlyASaveWhileSignedInGoesToTheCloud) {
  // Asks for the cloud while signed out; the next save is signed in but does not ask. Each lacks
  // one of the two conditions, so neither reaches the cloud.
  Compendium::SaveCompendiumData(true);
  services().signedIn = true;
  Compendium::SaveCompendiumData(false);
  EXPECT_TRUE(services().calls.empty());
  Compendium::SaveCompendiumData(true);
  EXPECT_EQ(services().calls, (std::vector<std::string>{"cloud save"}));
}

TEST_F(CompendiumStoreTest, ALoadedCollectionIsCheckedForItsAchievementsOnceTwoSecondsLater) {
  PreferenceStore::SetString(Compendium::SaveFileName,
                             RecordJson({Item("Bakery", 1, 2), Item("Bakery", 2, 3)}));
  PreferenceStore::Flush();
  Restart();
  // A second import while the check waits starts none of its own.
  Compendium::ImportCollectedItemsList({Item("Bakery", 1, 2), Item("Bakery", 2, 3)});
  // Stops at 1.75 seconds, short of the delay; the half second that follows passes it.
  world().RunFor(Compendium::kStartAchievementsDelay - 0.25f);
  EXPECT_TRUE(services().startAchievementTotals.empty());
  world().RunFor(0.5f);
  // One entry of 2 + 3 = 5, although the collection was imported twice.
  EXPECT_EQ(services().startAchievementTotals, (std::vector<int>{5}));
  EXPECT_FALSE(Compendium::checkAchPending());
  // Long enough for a check started by the second import to have shown itself.
  world().RunFor(3);
  EXPECT_EQ(services().startAchievementTotals.size(), 1u);
}

TEST_F(CompendiumStoreTest, NothingStoredLeavesAnEmptyCollection) {
  EXPECT_TRUE(Compendium::collectionList().empty());
  EXPECT_EQ(Compendium::TotalCollectedItems(), 0);
  EXPECT_EQ(Compendium::MaxSingleItemCollected(), 0);
  // The search for the smallest quantity starts from the largest int, so a family without records
  // must be answered with 0 and not with that starting value.
  for (const Family& family : CubesCollection::Instance()->families)
    EXPECT_EQ(Compendium::FamilyMinGemQty(family), 0) << family.familyName;
  // Longer than the delay. Loading returns before the import when nothing is stored, so no check
  // was started.
  world().RunFor(3);
  EXPECT_TRUE(services().startAchievementTotals.empty()) << "nothing was imported";
}

// A flipped bit in the stored cipher text garbles one block and flips a bit in the next: that
// costs the records those blocks hold, never the collection. (A flip in either of the last two
// blocks may break the padding; the store's previous generation is what gives such a record back.)
TEST_F(CompendiumStoreTest, AFlippedBitInTheRecordCostsOnlyTheRecordsItLandsIn) {
  std::vector<CollectedItem> items;
  // Differing quantities and dates make each record distinct, so a damaged one is unlikely to pass
  // for another. A Bakery record takes 84 characters of JSON, more than the 32 bytes of two cipher
  // blocks, so damage to two neighbouring blocks falls within at most two records.
  for (int i = 0; i < 8; ++i) items.push_back(Item("Bakery", i, i + 1, 638700000000000000 + i));
  for (int i = 0; i < 4; ++i) items.push_back(Item("Fruit Bowl", i, 2 * i + 1, 638700000000000100));
  Compendium::ImportCollectedItemsList(items);
  Compendium::SaveCompendiumData(false);
  const std::vector<std::uint8_t> cipher = engine::Cipher::Base64Decode(StoredText());
  const std::size_t blocks = cipher.size() / 16;
  // Makes sure that the loop below covers a record of real length.
  ASSERT_GT(blocks, 30u);

  // Written as an addition because the count is unsigned: subtracting 2 from a smaller count would
  // wrap round to a huge bound.
  for (std::size_t block = 0; block + 2 < blocks; ++block) {
    SCOPED_TRACE("block " + std::to_string(block));
    for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
      if (entry.path().filename().string().find(".damaged-") != std::string::npos)
        std::filesystem::remove(entry.path());
    std::vector<std::uint8_t> flipped = cipher;
    // Moves the damage through byte and bit positions as the blocks advance: block 17 has bit 1 of
    // its byte 1 flipped, which is byte 273 of the whole.
    flipped[block * 16 + block % 16] ^= static_cast<std::uint8_t>(1u << (block % 8));
    // Replaces the text alone. The stored checksum remains that of the undamaged JSON, so damage
    // that still reads is reported too.
    PreferenceStore::SetString(Compendium::SaveFileName, engine::Cipher::Base64Encode(flipped));
    PreferenceStore::Flush();
    engine::LogCapture log;
    Restart();
    const std::vector<CollectedItem> read = Compendium::collectionList();
    // Counts exact matches, since a record may still read with a changed field and must not pass
    // as intact.
    const auto intact = std::count_if(read.begin(), read.end(), [&](const CollectedItem& item) {
      return std::find(items.begin(), items.end(), item) != items.end();
    });
    // At least 9 of the 12 records have to come back unchanged.
    EXPECT_GE(intact, static_cast<long>(items.size()) - 3);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1) << "the damage is reported";
  }
}

// Damage that leaves the record readable (a quantity changed) is found by the checksum stored
// beside it: reported, and the record as it was kept aside. A record saved before the checksum
// was kept reads without complaint.
TEST_F(CompendiumStoreTest, ARecordThatReadsButWasChangedIsFoundByItsChecksum) {
  const std::vector<CollectedItem> items{Item("Bakery", 1, 2, 42), Item("Fruit Bowl", 3, 1, 7)};
  Compendium::ImportCollectedItemsList(items);
  Compendium::SaveCompendiumData(false);
  std::vector<CollectedItem> changed = items;
  changed[0].qty = 3;
  // Enciphered properly and valid as JSON, so neither the cipher nor the reader objects. The
  // checksum in the store still belongs to the quantity of 2, which makes it the one sign of the
  // change.
  const std::string stored = Cryptography::AES::Encrypt(RecordJson(changed), Compendium::Thingy);
  PreferenceStore::SetString(Compendium::SaveFileName, stored);
  PreferenceStore::Flush();
  {
    // The inner scope ends this capture before the second restart, whose log has to be free of
    // errors.
    engine::LogCapture log;
    Restart();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "does not match its checksum"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is kept as"));
    EXPECT_EQ(Compendium::collectionList(), changed) << "read as it stands";
  }
  // With the checksum gone, the very text reported above is accepted: a missing checksum counts as
  // a match.
  PreferenceStore::DeleteKey(Compendium::SaveFileChecksumKey);
  PreferenceStore::Flush();
  engine::LogCapture log;
  Restart();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(Compendium::collectionList(), changed);
}

}  // namespace
