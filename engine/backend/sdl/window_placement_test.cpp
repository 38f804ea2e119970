/*
 * Checks the sizes picked for a first window and the trip of a placement through the preference
 * store. The size cases need no store, so they are a plain test. The stored ones run on a fixture
 * that gives each test its own folder and resets the runtime around it, so that no test reads what
 * another saved.
 */
#include "engine/backend/sdl/window_placement.h"

#include <gtest/gtest.h>

#include "engine/core/runtime_reset.h"
#include "engine/core/user_data.h"
#include "engine/prefs/preference_store.h"
#include "engine/testing/temp_folder.h"

namespace engine::sdl {
namespace {

TEST(WindowPlacementTest, TheFirstWindowIsPortraitWhereTallEnoughElseLandscape) {
  struct Case {
    glm::ivec2 usable;
    glm::ivec2 expected;
  };
  // For 1920x1040 the box is 1728x936; height is the tighter side with a scale of 58.5, giving
  // 526.5x936 and, rounded down, 526x936. For 1280x720 the portrait would be 648 high, under the
  // 800 needed, so 16:9 fills the 1152x648 box.
  const Case cases[] = {
      {{1920, 1040}, {526, 936}},  // a desktop: portrait 9:16 within 90 % of the height
      {{2560, 1400}, {708, 1260}},
      {{1280, 720}, {1152, 648}},  // Xvfb's usual screen: too short for portrait
      {{1366, 728}, {1164, 655}},  // a small laptop
      {{800, 1280}, {648, 1152}},  // a tall display
      {{100, 100}, {240, 240}},    // nonsense from the window system: never below the minimum
  };
  for (const Case& c : cases) {
    const glm::ivec2 size = WindowPlacement::FirstSize(c.usable);
    EXPECT_EQ(size, c.expected) << c.usable.x << "x" << c.usable.y;
    // The minimum may exceed a tiny display, so the limit is whichever is wider.
    EXPECT_LE(size.x, std::max(c.usable.x, WindowPlacement::kMinimumSize.x));
  }
}

class StoredPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UserData::SetFolder(folder_.path());
    // The folder is set before the reset, so that whatever is read afterwards comes from the new
    // folder.
    RuntimeReset::RunAll();
  }
  void TearDown() override {
    RuntimeReset::RunAll();
    UserData::SetFolder({});
  }
  TempFolder folder_{"lumarith-window"};
};

TEST_F(StoredPlacementTest, APlacementComesBackAfterARestart) {
  EXPECT_FALSE(WindowPlacement::Load().has_value());
  WindowPlacement placement;
  placement.size = {700, 1000};
  // The negative coordinate shows that only the distance from zero is limited, not the sign.
  placement.position = glm::ivec2{40, -20};
  placement.fullscreen = true;
  placement.Save();
  RuntimeReset::RunAll();  // the store is read again from disk
  const std::optional<WindowPlacement> loaded = WindowPlacement::Load();
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->size, placement.size);
  EXPECT_EQ(loaded->position, placement.position);
  EXPECT_TRUE(loaded->fullscreen);
}

TEST_F(StoredPlacementTest, NonsenseInTheStoreFallsBackToAFittedWindow) {
  struct Case {
    int width, height;
  };
  // The first three have a side below 240; the last is wider than the limit of 32768. One bad side
  // is enough to refuse the pair.
  for (const Case c : {Case{0, 0}, Case{10, 900}, Case{-5, 700}, Case{100000, 700}}) {
    PreferenceStore::SetInt(WindowPlacement::kWidthKey, c.width);
    PreferenceStore::SetInt(WindowPlacement::kHeightKey, c.height);
    EXPECT_FALSE(WindowPlacement::Load().has_value()) << c.width << "x" << c.height;
  }
  PreferenceStore::SetInt(WindowPlacement::kWidthKey, 800);
  PreferenceStore::SetInt(WindowPlacement::kHeightKey, 600);
  // 1 << 20 is 1048576, far past the limit, so the whole position goes although y is fine; the
  // 800x600 size still loads.
  PreferenceStore::SetInt(WindowPlacement::kXKey, 1 << 20);
  PreferenceStore::SetInt(WindowPlacement::kYKey, 10);
  const std::optional<WindowPlacement> loaded = WindowPlacement::Load();
  ASSERT_TRUE(loaded.has_value());
  EXPECT_FALSE(loaded->position.has_value());
}

}  // namespace
}  // namespace engine::sdl
