/*
 * Checks the recognition of software renderers by name, then clears a real multisampled target to
 * green in a hidden window and reads the resolved frame back.
 */
#include "engine/backend/sdl/multisample_target.h"

#include <gtest/gtest.h>

#include "engine/backend/sdl/screenshot.h"
#include "engine/backend/sdl/testing/hidden_window.h"
#include "engine/render/texture.h"

namespace engine::sdl {
namespace {

TEST(MultisampleTargetTest, SoftwareRenderersAreToldApart) {
  EXPECT_TRUE(MultisampleTarget::IsSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(MultisampleTarget::IsSoftwareRenderer("softpipe"));
  EXPECT_TRUE(MultisampleTarget::IsSoftwareRenderer("Google SwiftShader"));
  EXPECT_FALSE(MultisampleTarget::IsSoftwareRenderer("AMD Radeon RX 6600 (radeonsi, navi23)"));
  EXPECT_FALSE(MultisampleTarget::IsSoftwareRenderer(nullptr));
}

class MultisampleTargetDrawTest : public testing::HiddenWindowTest {};

TEST_F(MultisampleTargetDrawTest, WhatIsDrawnIntoItReachesTheWindowsBuffer) {
  MultisampleTarget target;
  ASSERT_TRUE(target.Resize(kSize, 4));
  // The driver's limit may lower the requested 4, so the test asks only for real multisampling.
  EXPECT_GE(target.samples(), 2);
  target.Bind();
  glViewport(0, 0, kSize.x, kSize.y);
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  target.Resolve();
  // Resolve left the window's framebuffer bound, so this reads the copied result rather than the
  // multisampled buffer.
  const auto frame = ReadFrame(kSize);
  EXPECT_EQ(frame->GetPixel(kSize.x / 2, kSize.y / 2), (Color32{0, 255, 0, 255}));
  target.Release();
  EXPECT_FALSE(target.active());
  EXPECT_FALSE(target.Resize(kSize, 1));  // one sample is no multisampling
}

}  // namespace
}  // namespace engine::sdl
