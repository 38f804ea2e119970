/*
 * Checks the installed path as pure path arithmetic, then the search itself against a temporary
 * folder and the source tree.
 */
#include "app/asset_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(AssetFolderTest, AnInstalledProgramFindsItsContentUnderItsPrefix) {
  EXPECT_EQ(AssetFolder::InstalledBeside("/opt/lumarith/bin/lumarith"),
            fs::path("/opt/lumarith/share/lumarith/assets"));
}

TEST(AssetFolderTest, AFolderAskedForIsTakenOnlyWhenItHoldsTheContent) {
  engine::TempFolder folder("lumarith-assets");
  // The folder exists but is still empty, so existence alone must not be enough.
  EXPECT_FALSE(AssetFolder::Find(folder.path()).has_value());
  fs::create_directories(folder.path() / "Cubes");
  // The stream is a temporary, closed at the end of this statement, so the marker is on disk
  // before Find looks.
  std::ofstream(folder.path() / AssetFolder::kMarker) << "{}";
  EXPECT_EQ(AssetFolder::Find(folder.path()), folder.path());
  EXPECT_EQ(AssetFolder::Candidates(folder.path()), std::vector<fs::path>{folder.path()});
}

TEST(AssetFolderTest, FromTheBuildTreeTheSourceContentIsFound) {
  // The test binary is not installed, so only the source tree's folder holds the content.
  const std::optional<fs::path> found = AssetFolder::Find(std::nullopt);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, fs::path(LUMARITH_ASSETS_DIR));
}

}  // namespace
