#include "engine/app/application.h"
#include "engine/text/regex.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime_reset.h"
#include "engine/testing/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { RuntimeReset::RunAll(); }
  void TearDown() override { RuntimeReset::RunAll(); }

  // The launcher captures this fixture by address, so it must not outlive the test; the reset in
  // TearDown drops it. `result` becomes the return value of OpenURL.
  void RecordOpenedUrls(bool result = true) {
    Application::SetUrlOpener([this, result](const std::string& url) {
      opened.push_back(url);
      return result;
    });
  }

  std::vector<std::string> opened;
};

TEST_F(ApplicationTest, VersionIsTheBuildsDottedVersion) {
  // Anchored at both ends, so neither "1.2" nor "1.2.3-x" would match.
  EXPECT_TRUE(engine::Regex(R"(^\d+\.\d+\.\d+$)").IsMatch(Application::Version()))
      << Application::Version();
}

TEST_F(ApplicationTest, QuitIsRememberedUntilAReset) {
  EXPECT_FALSE(Application::QuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::QuitRequested());
  RuntimeReset::RunAll();
  EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(ApplicationTest, LifecycleEventsReachListenersAndAClosedWindowEndsTheLoop) {
  struct Case {
    LifecycleEvent event;
    bool endsTheLoop;
  };
  // Notify calls Quit for WindowClosed alone; the other events are only passed on to listeners.
  const Case cases[] = {{LifecycleEvent::FocusLost, false},
                        {LifecycleEvent::Suspending, false},
                        {LifecycleEvent::WindowClosed, true},
                        {LifecycleEvent::Quitting, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.event));
    // Without a reset for each case, the quit request made by WindowClosed would still be set when
    // Quitting is checked after it.
    RuntimeReset::RunAll();
    std::vector<LifecycleEvent> heard;
    Subscription subscription =
        Application::LifecycleChanged.Add([&](LifecycleEvent e) { heard.push_back(e); });
    Application::Notify(c.event);
    EXPECT_EQ(heard, std::vector<LifecycleEvent>{c.event});
    EXPECT_EQ(Application::QuitRequested(), c.endsTheLoop);
  }
  // A reset forgets the listeners of the run that ended.
  int calls = 0;
  Subscription subscription = Application::LifecycleChanged.Add([&](LifecycleEvent) { ++calls; });
  // The subscription is still held here, so the silence that follows comes from the reset clearing
  // the listeners and not from unsubscribing.
  RuntimeReset::RunAll();
  Application::Notify(LifecycleEvent::FocusLost);
  EXPECT_EQ(calls, 0);
}

TEST_F(ApplicationTest, OnlyCleanWebAndStoreAddressesReachTheOpener) {
  struct Case {
    std::string url;
    bool accepted;
  };
  const Case cases[] = {
      {"http://example.com", true},
      {"HTTPS://Example.com/path?q=1&r=%20", true},
      {"market://details?id=com.example.game", true},
      {"hTtP://x", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"http://a b", false},
      {"http://x\n", false},
      {"https://x\t", false},
      {"https://x\x7f", false},
      {std::string("https://x\0y", 11), false},
      {"", false},
      {"-x", false},
      {"http://", false},
      {"market:details", false},
      {" http://example.com", false},
  };
  RecordOpenedUrls();
  for (const Case& c : cases) {
    opened.clear();
    // A fresh capture for each address, so the count of one warning belongs to this case alone.
    LogCapture log;
    EXPECT_EQ(Application::OpenURL(c.url), c.accepted) << c.url;
    if (c.accepted) {
      EXPECT_EQ(opened, std::vector<std::string>{c.url});
      EXPECT_TRUE(log.entries().empty());
    } else {
      EXPECT_TRUE(opened.empty()) << c.url;
      EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.url;
    }
  }
}

TEST_F(ApplicationTest, RefusalsLogTheAddressWithControlCharactersEscaped) {
  RecordOpenedUrls();
  LogCapture log;
  Application::OpenURL("http://x\nforged line");
  ASSERT_EQ(log.entries().size(), 1u);
  // The newline must appear as the four characters \x0A, which keeps the refused address on one
  // log line.
  EXPECT_NE(log.entries()[0].message.find("http://x\\x0Aforged line"), std::string::npos)
      << log.entries()[0].message;
}

TEST_F(ApplicationTest, TheOpenersAnswerIsPassedOn) {
  RecordOpenedUrls(false);
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
  EXPECT_EQ(opened.size(), 1u);
}

// Puts a folder of stand-in programs first on PATH for one test.
class ApplicationDesktopOpenerTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    if (const char* path = std::getenv("PATH")) savedPath = path;
  }
  // PATH belongs to the whole process, so it is put back before later tests search it.
  void TearDown() override {
    if (savedPath) setenv("PATH", savedPath->c_str(), 1);
    ApplicationTest::TearDown();
  }

  // With no script installed in the folder, the launcher's PATH search finds no xdg-open at all.
  void UseOnlyFolderOnPath() { setenv("PATH", folder.c_str(), 1); }
  void PutFolderFirstOnPath() {
    setenv("PATH", (folder.string() + ":" + savedPath.value_or("/usr/bin:/bin")).c_str(), 1);
  }

  // An xdg-open that writes its argument count and arguments, one a line, and publishes the file
  // by renaming it, so a reader never sees half of it.
  void InstallRecordingXdgOpen() {
    const fs::path script = folder / "xdg-open";
    // The unnamed stream closes at the end of this statement, so the script is fully written, and
    // no longer open for writing, before it is run.
    std::ofstream(script)
        << "#!/bin/sh\n"
           "out='"
        << (folder / "argv").string()
        << "'\n"
           "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; }"
           " > \"$out.part\" && mv \"$out.part\" \"$out\"\n";
    // Without the execute permission the PATH search would pass over the script and could reach a
    // real xdg-open further along.
    fs::permissions(script, fs::perms::owner_all);
  }

  // OpenURL returns once the opener has started, not when it has finished, so the file is polled
  // for: 3000 tries 10 ms apart, about 30 seconds, then nothing.
  std::optional<std::string> WaitForRecordedArguments() const {
    const fs::path file = folder / "argv";
    // Generous: the stand-in runs in its own process and a loaded machine may be slow to start it.
    for (int attempt = 0; attempt < 3000; ++attempt) {
      if (fs::exists(file)) {
        std::ostringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }

  // Must stay declared before `folder`, which is initialised from it.
  TempFolder temp{"lumarith-open"};
  fs::path folder = temp.path();
  std::optional<std::string> savedPath;
};

TEST_F(ApplicationDesktopOpenerTest, AfterAResetTheUrlGoesToXdgOpenAsOneArgumentWithNoShell) {
  // Set only to be dropped by the reset; `opened` staying empty at the end shows that the desktop
  // opener is back.
  RecordOpenedUrls();
  RuntimeReset::RunAll();
  InstallRecordingXdgOpen();
  PutFolderFirstOnPath();
  const fs::path marker = folder / "pwned";
  // A space in the path would make OpenURL refuse the address before any program started.
  ASSERT_EQ(marker.string().find(' '), std::string::npos);
  // Full of shell syntax but free of spaces, with ${IFS} standing where a shell would expand a
  // blank. Passed as a single argument, it is recorded unchanged after a count of 1.
  const std::string url = "https://e.test/?a=1;touch${IFS}" + marker.string() + "&b=$(id)`id`'\"|x";

  ASSERT_TRUE(Application::OpenURL(url));
  const std::optional<std::string> recorded = WaitForRecordedArguments();
  ASSERT_TRUE(recorded.has_value()) << "the stand-in xdg-open never ran";
  EXPECT_EQ(*recorded, "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_TRUE(opened.empty());
}

TEST_F(ApplicationDesktopOpenerTest, AMissingOpenerIsAWarningAndFalse) {
  UseOnlyFolderOnPath();
  LogCapture log;
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "xdg-open"));
}

}  // namespace
}  // namespace engine
