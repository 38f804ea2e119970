/*
 * Saves and loads real files in a temporary folder to check that pixels survive the round trip and
 * that failures come back as a message naming the file.
 */
#include "engine/render/png_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/testing/temp_folder.h"

namespace engine {
namespace {

TEST(PngFileTest, KeepsEveryPixelAndTheUprightLookThroughASaveAndALoad) {
  TempFolder folder("lumarith-png");
  // Width and height differ and the marked pixels are not symmetric, so swapped sides or rows left
  // unturned would show up in the comparison.
  Texture picture("picture", 3, 2);
  picture.SetPixel(0, 0, {255, 0, 0, 255});  // lower left
  picture.SetPixel(2, 1, {0, 0, 255, 128});  // upper right
  // Fully transparent but coloured: the colour must survive even where alpha is zero.
  picture.SetPixel(1, 1, {10, 20, 30, 0});
  const auto path = folder.path() / "picture.png";
  std::string error;
  ASSERT_TRUE(SavePng(path, picture, &error)) << error;
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

  const auto loaded = LoadPng(path, "again", &error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(loaded->name(), "again");
  ASSERT_EQ(loaded->width(), 3);
  ASSERT_EQ(loaded->height(), 2);
  EXPECT_EQ(loaded->pixels(), picture.pixels());
}

TEST(PngFileTest, ABrokenOrMissingFileIsAClearErrorNotACrash) {
  TempFolder folder("lumarith-png");
  const auto truncated = folder.path() / "truncated.png";
  const auto notPng = folder.path() / "text.png";
  {
    Texture picture("p", 64, 64);
    ASSERT_TRUE(SavePng(truncated, picture));
    // Half a file still begins like a PNG, so the failure arises inside libpng, unlike the absent
    // file, which fails at fopen.
    std::filesystem::resize_file(truncated, std::filesystem::file_size(truncated) / 2);
    std::ofstream(notPng) << "not a picture";
  }
  for (const auto& path : {truncated, notPng, folder.path() / "absent.png"}) {
    std::string error;
    EXPECT_EQ(LoadPng(path, "p", &error), nullptr) << path;
    EXPECT_NE(error.find(path.filename().string()), std::string::npos) << error;
  }
}

TEST(PngFileTest, AnUnwritableFolderIsAClearError) {
  std::string error;
  EXPECT_FALSE(SavePng("/nonexistent-folder/x.png", Texture("p", 1, 1), &error));
  // The message names the temporary file, which is the final path plus ".tmp", so the search for
  // the final path still matches.
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
