#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/testing/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sends stderr to nothing while alive, so that a test may log megabytes without flooding its
// output; the log file is what it looks at.
class QuietStderr {
 public:
  QuietStderr() : saved_(::dup(2)) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 2);
    ::close(null);
  }
  ~QuietStderr() {
    ::dup2(saved_, 2);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A pipe at the log's path would hang the start before any window (with no reader) or block
// every message (with one); a folder cannot hold lines. Each is refused and the game logs on.
TEST(LogFileTest, AnythingButARegularFileIsRefusedWithoutWaiting) {
  TempFolder folder("lumarith-log");
  const fs::path pipe = folder.path() / "pipe.log";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path readPipe = folder.path() / "read.log";
  ASSERT_EQ(::mkfifo(readPipe.c_str(), 0600), 0);
  const int reader = ::open(readPipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const fs::path dir = folder.path() / "dir.log";
  fs::create_directory(dir);
  const QuietStderr quiet;
  for (const fs::path& path : {pipe, readPipe, dir}) {
    Log::OpenFile(path.string());
    // A pipe that took lines would fill and then block the game; nothing may reach it.
    for (int i = 0; i < 20000; ++i) Log::Info("a line that must not wait on anyone");
    Log::CloseFile();
  }
  char byte = 0;
  EXPECT_LT(::read(reader, &byte, 1), 1);
  ::close(reader);
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(fs::is_directory(dir));
}

// However long the game runs, the log and its one older copy stay a few megabytes at most, and
// the newest lines are always in the log itself.
TEST(LogFileTest, ALongLogIsRotatedIntoOneOlderCopy) {
  TempFolder folder("lumarith-log");
  const fs::path path = folder.path() / "lumarith.log";
  const std::string line(1000, 'x');
  {
    const QuietStderr quiet;
    Log::OpenFile(path.string());
    for (int i = 0; i < 20000; ++i) Log::Info(line);  // 20 MB written
    Log::Info("the newest line");
    Log::CloseFile();
  }
  const fs::path older = path.string() + ".1";
  ASSERT_TRUE(fs::is_regular_file(older));
  EXPECT_LE(fs::file_size(path) + fs::file_size(older), std::uintmax_t{4} << 20);
  EXPECT_NE(ReadAll(path).find("the newest line"), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);

  // A log left full by the last run is rotated at the next start too.
  fs::resize_file(path, std::uintmax_t{8} << 20);
  {
    const QuietStderr quiet;
    Log::OpenFile(path.string());
    Log::Info("after the restart");
    Log::CloseFile();
  }
  EXPECT_LT(fs::file_size(path), std::uintmax_t{1} << 20);
  EXPECT_NE(ReadAll(path).find("after the restart"), std::string::npos);
}

}  // namespace
}  // namespace engine
