#include "engine/core/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/testing/damaged_files.h"
#include "engine/testing/temp_folder.h"

namespace engine {
namespace {

// Every stand-in that is not a regular file, and every file past the cap, is refused at once
// with words that say what it is; what is left is for the file's own reader to judge.
TEST(RegularFileTest, ReadsOnlyARegularFileUpToItsCap) {
  TempFolder folder("lumarith-file");
  const std::string good(4096, 'x');
  for (const DamagedFile& damaged : MakeDamagedFiles(folder.path(), good, ".txt")) {
    SCOPED_TRACE(damaged.kind);
    std::string bytes;
    std::string error;
    const RegularFile::Outcome outcome = RegularFile::Read(damaged.path, 1 << 20, bytes, error);
    if (damaged.kind == "link to nothing") {
      EXPECT_EQ(outcome, RegularFile::Outcome::Missing);
    } else if (damaged.kind == "huge") {
      EXPECT_EQ(outcome, RegularFile::Outcome::Refused);
      EXPECT_NE(error.find("more than"), std::string::npos) << error;
    } else if (damaged.kind.starts_with("cut") || damaged.kind.starts_with("byte") ||
               damaged.kind == "empty") {
      EXPECT_EQ(outcome, RegularFile::Outcome::Opened) << error;
    } else {
      EXPECT_EQ(outcome, RegularFile::Outcome::Refused);
      EXPECT_NE(error.find("is not a regular file but"), std::string::npos) << error;
    }
  }
}

TEST(RegularFileTest, AppendsOnlyToARegularFileOrANewOne) {
  TempFolder folder("lumarith-file");
  const auto fresh = folder.path() / "fresh.log";
  int fd = -1;
  std::string error;
  ASSERT_EQ(RegularFile::OpenForAppending(fresh, fd, error), RegularFile::Outcome::Opened);
  ASSERT_EQ(::write(fd, "a", 1), 1);
  ::close(fd);
  ASSERT_EQ(RegularFile::OpenForAppending(fresh, fd, error), RegularFile::Outcome::Opened);
  ASSERT_EQ(::write(fd, "b", 1), 1);
  ::close(fd);
  std::string bytes;
  ASSERT_EQ(RegularFile::Read(fresh, 16, bytes, error), RegularFile::Outcome::Opened);
  EXPECT_EQ(bytes, "ab");

  // A pipe with no reader, one with a reader waiting (opening either must not block), a folder.
  const auto pipe = folder.path() / "pipe.log";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const auto readPipe = folder.path() / "read.log";
  ASSERT_EQ(::mkfifo(readPipe.c_str(), 0600), 0);
  const int reader = ::open(readPipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const auto dir = folder.path() / "dir.log";
  std::filesystem::create_directory(dir);
  for (const auto& path : {pipe, readPipe, dir}) {
    SCOPED_TRACE(path.filename().string());
    EXPECT_EQ(RegularFile::OpenForAppending(path, fd, error), RegularFile::Outcome::Refused);
    EXPECT_EQ(fd, -1);
    EXPECT_NE(error.find("is not a regular file but"), std::string::npos) << error;
  }
  ::close(reader);
  EXPECT_EQ(RegularFile::OpenForAppending(folder.path() / "absent" / "x.log", fd, error),
            RegularFile::Outcome::Missing);
}

}  // namespace
}  // namespace engine
