// Saving on a disk that is in the way: leftovers of crashed writes, a data folder that cannot be
// made or written. The game runs on in memory and says so once.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime_reset.h"
#include "engine/core/user_data.h"
#include "engine/prefs/preference_file.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preference_test_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using PreferenceStoreSaveTest = PreferenceTestFolder;

// A fragment of the logged message; the tests match on it, not on the whole text.
constexpr const char* kCannotSave = "Progress cannot be saved";

// Each entry adds 1 only if it is an error and also holds the fragment, so errors about other
// things do not disturb the count.
int CountErrorsWith(const LogCapture& log, std::string_view fragment) {
  int n = 0;
  for (const auto& entry : log.entries())
    n += entry.level == LogLevel::Error && entry.message.find(fragment) != std::string::npos;
  return n;
}

TEST_F(PreferenceStoreSaveTest, LeftoversBesideTheFileNeverBlockASave) {
  struct Case {
    const char* name;
    const char* leftover;
    void (*make)(const fs::path& at);
    bool kept;  // only the regular files crashed writes leave are ours to remove
  };
  const auto makeFile = [](const fs::path& at) { WriteBytes(at, "half a sav"); };
  const auto makeFolder = [](const fs::path& at) {
    fs::create_directory(at);
    WriteBytes(at / "inside", "kept");
  };
  const auto makePipe = [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); };
  // The name alone does not decide what is removed: "preferences.json.tmp" appears as a file, a
  // folder and a pipe, and only the file may go.
  const Case cases[] = {
      {"a crashed write's temporary file", "preferences.json.tmp-a1B2c3", makeFile, false},
      {"an older build's temporary file", "preferences.json.tmp", makeFile, false},
      {"a folder under the older temporary name", "preferences.json.tmp", makeFolder, true},
      {"a pipe under the older temporary name", "preferences.json.tmp", makePipe, true},
      {"a folder under a temporary name", "preferences.json.tmp-zzzzzz", makeFolder, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(StoreFile());
    // Leftovers that a case expects to be kept are still here when the next one starts, and three
    // cases share a name. remove_all is needed for the folders, which are not empty.
    for (const fs::path& old : FilesStartingWith("preferences.json.tmp")) fs::remove_all(old);
    WriteBytes(StoreFile(), PreferenceFile::Serialize({{"a", 1}}));
    c.make(folder() / c.leftover);
    // Comes after the file and the leftover are in place, so the store meets both when it loads
    // afresh.
    RuntimeReset::RunAll();

    LogCapture log;
    EXPECT_EQ(PreferenceStore::GetInt("a"), 1);
    PreferenceStore::SetInt("a", 2);
    ASSERT_TRUE(PreferenceStore::Flush());
    EXPECT_TRUE(PreferenceStore::WaitForWrites());
    EXPECT_TRUE(log.entries().empty()) << log.entries()[0].message;
    EXPECT_FALSE(PreferenceStore::CannotSave());
    // Looks at the entry itself and does not open it, which matters for the pipe.
    EXPECT_EQ(fs::exists(fs::symlink_status(folder() / c.leftover)), c.kept);
    RuntimeReset::RunAll();
    EXPECT_EQ(PreferenceStore::GetInt("a"), 2);
  }
}

TEST_F(PreferenceStoreSaveTest, ADataFolderThatCannotBeWrittenIsToldOnceAndTheGameRunsOn) {
  struct Case {
    const char* name;
    // Spoils saving under `base`; answers the data folder to use.
    fs::path (*spoil)(const fs::path& base);
    // Undoes what spoil did, so that a later save can succeed in the same run.
    void (*repair)(const fs::path& base);
    bool permissions;  // root writes where permissions say no
  };
  // The second case asks for a folder below a regular file, which no call can create. In the
  // third, read and execute rights let the store open its file, but nothing can be created or
  // renamed in the folder.
  const Case cases[] = {
      {"a file where the folder should be",
       [](const fs::path& base) {
         WriteBytes(base / "data", "not a folder");
         return base / "data";
       },
       [](const fs::path& base) { fs::remove(base / "data"); }, false},
      {"a file in the folder's path, so it cannot be made",
       [](const fs::path& base) {
         WriteBytes(base / "file", "not a folder");
         return base / "file" / "lumarith";
       },
       [](const fs::path& base) { fs::remove(base / "file"); }, false},
      {"a read-only folder",
       [](const fs::path& base) {
         fs::create_directory(base / "data");
         WriteBytes(base / "data" / PreferenceStore::kFileName,
                    PreferenceFile::Serialize({{"coins", 1}}));
         fs::permissions(base / "data", fs::perms::owner_read | fs::perms::owner_exec);
         return base / "data";
       },
       [](const fs::path& base) { fs::permissions(base / "data", fs::perms::owner_all); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The effective user counts here, since it is the one the system checks permissions against.
    if (c.permissions && ::geteuid() == 0) {
      std::cout << "[ SKIPPED  ] " << c.name << ": root writes into read-only folders\n";
      continue;
    }
    // The pointer difference is the case's index, so the cases work in folders "0", "1" and "2"
    // and cannot disturb each other.
    const fs::path base = folder() / std::to_string(&c - cases);
    fs::create_directory(base);
    const fs::path data = c.spoil(base);
    // The folder is set before the reset, so the store's next load already uses it.
    UserData::SetFolder(data);
    RuntimeReset::RunAll();

    LogCapture log;
    EXPECT_TRUE(PreferenceStore::CannotSave()) << "known before the first save fails";
    for (int coins = 2; coins <= 6; ++coins) {
      PreferenceStore::SetInt("coins", coins);
      // Flush answers true even here: the save is only handed over, and its failure shows in
      // WaitForWrites below.
      EXPECT_TRUE(PreferenceStore::Flush());
    }
    EXPECT_FALSE(PreferenceStore::WaitForWrites());
    EXPECT_EQ(PreferenceStore::GetInt("coins"), 6) << "the game runs on in memory";
    // Five saves were asked for, coins 2 to 6, and they may add only one such message between
    // them.
    EXPECT_EQ(CountErrorsWith(log, kCannotSave), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, data.string()));
    // Counts errors of every kind, so that the check after the next failed save also catches one
    // with other wording.
    const int errors = log.Count(LogLevel::Error);
    EXPECT_TRUE(PreferenceStore::CannotSave());
    EXPECT_EQ(PreferenceStore::Folder(), data);
    // Taking the notice uses it up, while CannotSave stays true for as long as saving fails.
    EXPECT_TRUE(PreferenceStore::TakeCannotSaveNotice());
    EXPECT_FALSE(PreferenceStore::TakeCannotSaveNotice()) << "the player is told once";
    PreferenceStore::SetInt("coins", 7);
    PreferenceStore::Flush();
    PreferenceStore::WaitForWrites();
    EXPECT_EQ(log.Count(LogLevel::Error), errors) << "a change must not add to the log";

    // No reset follows the repair: the running store must recover by itself on the next Flush.
    c.repair(base);
    PreferenceStore::SetInt("coins", 8);
    ASSERT_TRUE(PreferenceStore::Flush());
    EXPECT_TRUE(PreferenceStore::WaitForWrites());
    EXPECT_FALSE(PreferenceStore::CannotSave());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "saved again"));
    RuntimeReset::RunAll();
    EXPECT_EQ(PreferenceStore::GetInt("coins"), 8);
    // Back to the fixture's own folder, so that nothing after this case uses the case's folder.
    UserData::SetFolder(folder());
  }
}

TEST_F(PreferenceStoreSaveTest, AFailedWriteLeavesTheOldFileAndKeepsTheValues) {
  PreferenceStore::SetInt("level", 3);
  ASSERT_TRUE(PreferenceStore::Flush());
  ASSERT_TRUE(PreferenceStore::WaitForWrites());
  const std::string saved = ReadBytes(StoreFile());
  // The folder goes away under the running game and a file takes its place.
  const fs::path away = folder().string() + "-away";
  fs::rename(folder(), away);
  // The folder's path now names a regular file, so nothing can be created below it.
  WriteBytes(folder(), "in the way");

  LogCapture log;
  PreferenceStore::SetInt("level", 4);
  ASSERT_TRUE(PreferenceStore::Flush());
  EXPECT_FALSE(PreferenceStore::WaitForWrites());
  EXPECT_TRUE(log.Contains(LogLevel::Error, StoreFile().string()));
  EXPECT_TRUE(PreferenceStore::CannotSave());
  EXPECT_EQ(PreferenceStore::GetInt("level"), 4) << "a failed save must keep the values in memory";

  // The file has to go first, as a folder cannot be renamed onto a regular file.
  fs::remove(folder());
  fs::rename(away, folder());
  // The old file travelled with the renamed folder and must hold the same bytes as before the
  // failed save.
  EXPECT_EQ(ReadBytes(StoreFile()), saved);
  EXPECT_TRUE(FilesStartingWith("preferences.json.tmp").empty());
  // No value is set again before this Flush. The level 4 that is read after the reset can only
  // come from the values kept through the failed save.
  ASSERT_TRUE(PreferenceStore::Flush());
  EXPECT_TRUE(PreferenceStore::WaitForWrites());
  RuntimeReset::RunAll();
  EXPECT_EQ(PreferenceStore::GetInt("level"), 4);
}

}  // namespace
}  // namespace engine
