#include "app/game_media.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/testing/content_copy.h"

namespace {

namespace fs = std::filesystem;

bool Reports(const std::vector<ContentProblem>& problems, const std::string& file,
             const std::string& what) {
  for (const ContentProblem& p : problems)
    if (p.file == file && p.what.find(what) != std::string::npos) return true;
  return false;
}

TEST(ContentCheckPicturesTest, TheShippedPicturesAreWhole) {
  const std::vector<ContentProblem> problems =
      GameMedia::CheckPictures(GameTestWorld::ShippedAssets());
  EXPECT_TRUE(problems.empty()) << problems.front().Describe();
}

// A missing interface picture hides the buttons drawn from it (the instructions' among them),
// so a scripted run must fail on it, as on any other picture that is gone or is no picture.
TEST(ContentCheckPicturesTest, AMissingOrFalsePictureIsAProblemOfItsFile) {
  struct Case {
    const char* name;
    const char* file;
    void (*damage)(const fs::path& at);
    const char* what;
  };
  const Case cases[] = {
      {"interface picture gone", "textures/Interface.png",
       [](const fs::path& at) { fs::remove(at); }, "is missing"},
      {"atlas is text", "textures/CubesSpritesImage.png",
       [](const fs::path& at) { std::ofstream(at, std::ios::trunc) << "not a picture"; },
       "is not a PNG"},
      {"face-down look is a pipe", "textures/HiddenCube.png",
       [](const fs::path& at) {
         fs::remove(at);
         ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
       },
       "a pipe"},
      {"interface sheet cut", "textures/Interface.json",
       [](const fs::path& at) { std::ofstream(at, std::ios::trunc) << "{\"sprites\": ["; },
       "does not read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContentCopy content;
    c.damage(content.root() / c.file);
    const std::vector<ContentProblem> problems = GameMedia::CheckPictures(content.root());
    EXPECT_TRUE(Reports(problems, c.file, c.what))
        << (problems.empty() ? "no problem" : problems[0].Describe());
    EXPECT_EQ(problems.size(), 1u);
  }
}

}  // namespace
