/*
 * Checks the screen's defaults, their return after a reset, and how bad sizes and densities are
 * handled.
 */
#include "engine/app/screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/runtime_reset.h"

namespace engine {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { RuntimeReset::RunAll(); }
  void TearDown() override { RuntimeReset::RunAll(); }
};

TEST_F(ScreenTest, StartsAt720pWithUnknownDpiAndAResetReturnsThere) {
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_EQ(Screen::dpi(), 0.0f);
  Screen::SetSize(1920, 1080);
  Screen::SetDpi(144.0f);
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_EQ(Screen::dpi(), 144.0f);
  RuntimeReset::RunAll();
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_EQ(Screen::dpi(), 0.0f);
}

TEST_F(ScreenTest, EmptySizesAreRefusedAndMeaninglessDpiIsUnknown) {
  // Differs from the default, so the checks below tell keeping the last size from falling back to
  // 1280x720.
  Screen::SetSize(800, 600);
  // The first two pairs have one valid side each, which must not be stored on its own.
  const int refused[][2] = {{0, 720}, {1280, 0}, {-1, 5}};
  for (const auto& size : refused) {
    LogCapture log;
    Screen::SetSize(size[0], size[1]);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
  }
  for (const float dpi : {-96.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
    // A known density first, so the 0 must come from the second call and not from the previous
    // case.
    Screen::SetDpi(96.0f);
    Screen::SetDpi(dpi);
    EXPECT_EQ(Screen::dpi(), 0.0f) << dpi;
  }
}

}  // namespace
}  // namespace engine
