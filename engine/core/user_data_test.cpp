#include "engine/core/user_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets $HOME for the test and puts the old value back after it.
class HomeFolder {
 public:
  explicit HomeFolder(const char* home) {
    if (const char* old = std::getenv("HOME")) saved_ = old;
    setenv("HOME", home, 1);
  }
  ~HomeFolder() {
    if (saved_)
      setenv("HOME", saved_->c_str(), 1);
    else
      unsetenv("HOME");
  }
  HomeFolder(const HomeFolder&) = delete;
  HomeFolder& operator=(const HomeFolder&) = delete;

 private:
  std::optional<std::string> saved_;
};

struct Case {
  const char* home;
  const char* path;
  const char* shown;
};

class ForDisplayTest : public ::testing::TestWithParam<Case> {};

TEST_P(ForDisplayTest, APathUnderTheHomeFolderStartsWithATilde) {
  const HomeFolder home(GetParam().home);
  EXPECT_EQ(UserData::ForDisplay(GetParam().path), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ForDisplayTest,
    ::testing::Values(
        Case{"/home/ann", "/home/ann/.local/share/lumarith", "~/.local/share/lumarith"},
        Case{"/home/ann/", "/home/ann/.local/share/lumarith", "~/.local/share/lumarith"},
        Case{"/home/ann", "/home/ann", "~"},
        // Another folder whose name only begins like the home folder's is not under it.
        Case{"/home/ann", "/home/anne/.local/share/lumarith", "/home/anne/.local/share/lumarith"},
        Case{"/home/ann", "/var/lib/lumarith", "/var/lib/lumarith"},
        Case{"", "/home/ann/lumarith", "/home/ann/lumarith"}));

}  // namespace
}  // namespace engine
