#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/runtime_reset.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preference_test_folder.h"

namespace engine {
namespace {

constexpr int kKeys = 500;
constexpr int kKills = 200;
// A writer needs about 3 ms to read the store and finish its first save, then about 1 ms a save:
// up to 8 ms lets most writers finish some saves while the kill still lands at any step of one.
constexpr int kLongestDelayMicros = 8000;
// A slower build (the sanitizers) gets a window as many times its own first save.
constexpr int kFirstSavesPerWindow = 4;
// Only reached if the parent never kills the writer; it keeps a lost child from running on.
constexpr int kMostGenerationsPerWriter = 20000;

std::string Key(int index) {
  return "generation \"" + std::to_string(index) + "\"";
}

void WriteGeneration(int generation) {
  for (int k = 0; k < kKeys; ++k) PreferenceStore::SetInt(Key(k), generation);
}

// Runs in the forked child, which has a single thread (gtest's), so the store may be used as
// usual. It starts from what is on disk and saves generation after generation until killed.
[[noreturn]] void RunWriter() {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  int status = 0;
  try {
    RuntimeReset::RunAll();
    int generation = PreferenceStore::GetInt(Key(0));
    for (int i = 0; i < kMostGenerationsPerWriter && status == 0; ++i) {
      WriteGeneration(++generation);
      if (!PreferenceStore::Flush()) status = 2;
    }
  } catch (...) {
    status = 3;
  }
  ::_exit(status);
}

// How long this build takes to read the store and save it once, from a fresh runtime.
int MicrosForOneSave() {
  const auto start = std::chrono::steady_clock::now();
  RuntimeReset::RunAll();
  WriteGeneration(PreferenceStore::GetInt(Key(0)));
  PreferenceStore::Flush();
  PreferenceStore::WaitForWrites();
  const auto took = std::chrono::steady_clock::now() - start;
  // A forked child gets no copy of the writer thread: fork only while the store has none.
  RuntimeReset::RunAll();
  return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(took).count());
}

using PreferenceStoreCrashTest = PreferenceTestFolder;

TEST_F(PreferenceStoreCrashTest, KillingTheWriterAnyTimeLeavesOneWholeGeneration) {
  WriteGeneration(0);
  ASSERT_TRUE(PreferenceStore::Flush());
  const int window = std::max(kLongestDelayMicros, kFirstSavesPerWindow * MicrosForOneSave());

  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> delayMicros(0, window);
  int lastGeneration = 0;
  int killsAfterProgress = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE(testing::Message() << "kill " << kill);
    const pid_t writer = ::fork();
    ASSERT_NE(writer, -1);
    if (writer == 0) RunWriter();
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ASSERT_EQ(::kill(writer, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

    RuntimeReset::RunAll();
    LogCapture log;
    const int generation = PreferenceStore::GetInt(Key(0), -1);
    int mixed = 0;
    for (int k = 0; k < kKeys; ++k) mixed += PreferenceStore::GetInt(Key(k), -1) != generation;
    ASSERT_EQ(mixed, 0) << "keys differing from generation " << generation;
    ASSERT_TRUE(log.entries().empty()) << log.entries()[0].message;
    ASSERT_GE(generation, lastGeneration) << "a later store was lost";
    killsAfterProgress += generation > lastGeneration;
    lastGeneration = generation;
  }
  EXPECT_TRUE(FilesStartingWith("preferences.json.damaged").empty());
  // Kills must land after some saves, or the test would only ever see the first store.
  EXPECT_GT(killsAfterProgress, kKills / 10);
  RecordProperty("generations", lastGeneration);
  RecordProperty("killsAfterProgress", killsAfterProgress);
}

}  // namespace
}  // namespace engine
