/*
 * Runs a real writer thread against fake disks to check which texts get written and when their
 * outcomes are reported. The first test holds the writer inside a write while more texts are
 * submitted; the second lets writes finish at once and destroys the writer right after a
 * submission. Order is forced by condition variables and waits, never by sleeping.
 */
#include "engine/prefs/preference_writer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

// A disk whose writes the test holds up until it lets them go, and which remembers every text.
class HeldDisk {
 public:
  bool Write(const std::string& contents) {
    std::unique_lock lock(mutex_);
    // Recorded before blocking, so WaitForWrites returns once a write has begun, not once it is
    // done.
    written_.push_back(contents);
    changed_.notify_all();
    // Waiting gives up the mutex, which lets the test thread call Release. The flag stays set, so
    // later writes pass straight through.
    changed_.wait(lock, [this] { return released_; });
    return true;
  }
  void WaitForWrites(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return written_.size() >= count; });
  }
  void Release() {
    const std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  std::vector<std::string> written() {
    const std::lock_guard lock(mutex_);
    return written_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> written_;
  bool released_ = false;
};

TEST(PreferenceWriterTest, ATextWaitingForTheDiskIsReplacedByEachNewerOne) {
  struct Case {
    int submittedWhileBusy;
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {0, {"1"}},
      {1, {"1", "2"}},
      {9, {"1", "10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.submittedWhileBusy);
    HeldDisk disk;
    PreferenceWriter writer(
        [&disk](const std::string& contents, std::string&) { return disk.Write(contents); },
        [](bool, const std::string&) {});
    std::string text = "1";
    writer.Submit(text);
    EXPECT_TRUE(text.empty());
    // Until the writer has taken "1", a newer text could replace it and "1" would never be
    // written. With 9 submissions after this point, "2" to "10" replace one another and only "10"
    // follows.
    disk.WaitForWrites(1);
    for (int i = 2; i <= c.submittedWhileBusy + 1; ++i) {
      text = std::to_string(i);
      writer.Submit(text);
    }
    disk.Release();
    EXPECT_TRUE(writer.WaitUntilIdle());
    EXPECT_EQ(disk.written(), c.written);
  }
}

TEST(PreferenceWriterTest, EachOutcomeIsReportedBeforeWaitersGoOnAndTheLastTextIsWrittenAtTheEnd) {
  struct Case {
    bool diskWorks;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.diskWorks);
    // Declared outside the block below because the callbacks still append to both while the writer
    // is being destroyed.
    std::vector<std::string> written;
    std::vector<std::string> outcomes;
    {
      PreferenceWriter writer(
          [&](const std::string& contents, std::string& error) {
            written.push_back(contents);
            if (!c.diskWorks) error = "disk full";
            return c.diskWorks;
          },
          [&](bool ok, const std::string& error) { outcomes.push_back(ok ? "ok" : error); });
      std::string text = "first";
      writer.Submit(text);
      EXPECT_EQ(writer.WaitUntilIdle(), c.diskWorks);
      EXPECT_EQ(outcomes, std::vector<std::string>{c.diskWorks ? "ok" : "disk full"});
      text = "last";
      writer.Submit(text);
    }  // no wait: going away finishes what was handed over
    EXPECT_EQ(written, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(outcomes.size(), 2u);
  }
}

}  // namespace
}  // namespace engine
