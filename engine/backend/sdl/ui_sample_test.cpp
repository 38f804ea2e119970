// Draws a typical screen in a portrait and a landscape window and keeps the pictures in the
// build folder (ui-sample-540x960.png, ui-sample-1280x720.png), to look at after a change to
// the interface's drawing.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/app/screen.h"
#include "engine/backend/sdl/testing/offscreen_context.h"
#include "engine/backend/sdl/testing/sample_interface.h"
#include "engine/backend/sdl/ui_renderer.h"
#include "engine/render/png_file.h"
#include "engine/scene/world.h"

namespace engine::sdl {
namespace {

TEST(UiSampleTest, DrawsATypicalScreenInBothWindowShapesToLookAt) {
  testing::OffscreenContext context;
  std::string error;
  ASSERT_TRUE(context.Open(16, 16, &error)) << error;
  for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1280, 720)}) {
    std::optional<World> world;
    world.emplace();
    Screen::SetSize(size.x, size.y);
    context.Resize(size.x, size.y);
    UiRenderer renderer;
    ASSERT_TRUE(renderer.Init(context.dialect(),
                              std::filesystem::path(LUMARITH_ASSETS_DIR) / "fonts", &error))
        << error;
    testing::BuildSampleInterface();
    context.Clear({0, 0, 0, 1});
    renderer.Draw(size.x, size.y);
    const auto picture = context.ReadPixels();
    const std::string name = "ui-sample-" + std::to_string(size.x) + "x" + std::to_string(size.y);
    EXPECT_TRUE(SavePng(std::filesystem::path(LUMARITH_TEST_BINARY_DIR) / (name + ".png"), *picture,
                        &error))
        << error;
    EXPECT_LE(renderer.drawCallsLastFrame(), 12) << name;
    // The card's warm white is there in the middle of the screen.
    const Color32 middle = picture->GetPixel(size.x / 2, size.y / 2 - 60);
    EXPECT_GT(middle.r, 100) << name;
    renderer.Shutdown();
  }
}

}  // namespace
}  // namespace engine::sdl
