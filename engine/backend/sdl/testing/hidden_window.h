#pragma once
// For backend tests that draw: a hidden window with a current GL 3.3 core context, and a
// fresh runtime around it. Without a display (no DISPLAY) the test is skipped; with one, a
// window that cannot be made fails the test, so a broken driver never passes as a skip.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/backend/sdl/window.h"
#include "engine/core/user_data.h"
#include "engine/scene/world.h"
#include "engine/testing/temp_folder.h"

namespace engine::sdl::testing {

class HiddenWindowTest : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 kSize{320, 240};

  void SetUp() override {
    UserData::SetFolder(folder_.path());
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display to draw on (run under xvfb-run)";
    WindowOptions options;
    options.size = kSize;
    options.hidden = true;
    options.rememberPlacement = false;
    std::string error;
    ASSERT_TRUE(window_.Open(options, &error)) << error;
  }
  void TearDown() override {
    window_.Close();
    UserData::SetFolder({});
  }

  Window& window() { return window_; }

 private:
  TempFolder folder_{"lumarith-gl"};
  World world_;
  Window window_;
};

}  // namespace engine::sdl::testing
