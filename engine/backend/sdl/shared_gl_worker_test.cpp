#include "engine/backend/sdl/shared_gl_worker.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/gl_program.h"
#include "engine/backend/sdl/scene_shaders.h"
#include "engine/backend/sdl/testing/hidden_window.h"

namespace engine::sdl {
namespace {

using SharedGlWorkerTest = testing::HiddenWindowTest;

// What the worker makes, the window's context uses, and the other way round; jobs run in the
// order they were posted.
TEST_F(SharedGlWorkerTest, JobsRunInOrderOnAContextSharingTheWindowsObjects) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glFinish();

  SharedGlWorker worker;
  std::string error;
  ASSERT_TRUE(worker.Start(window().handle(), window().context(), &error)) << error;
  bool textureSeen = false;
  GLuint program = 0;
  std::vector<int> order;
  worker.Post([&] {
    textureSeen = glIsTexture(texture) == GL_TRUE;
    order.push_back(1);
  });
  const std::uint64_t last = worker.Post([&] {
    program = CompileProgram(GlslDialect::Desktop330, shaders::kParticleVertex,
                             shaders::kParticleFragment, nullptr);
    order.push_back(2);
  });
  worker.WaitForAll();
  EXPECT_TRUE(worker.Finished(last));
  EXPECT_TRUE(textureSeen);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  ASSERT_NE(program, 0u);
  EXPECT_EQ(glIsProgram(program), GL_TRUE);  // here, on the window's context
  glDeleteProgram(program);
  glDeleteTextures(1, &texture);
  worker.Stop();
  EXPECT_FALSE(worker.running());
}

// Stopping never waits for the jobs not yet started, and whoever waits for them stops waiting.
TEST_F(SharedGlWorkerTest, StoppingDropsTheJobsNotStarted) {
  SharedGlWorker worker;
  std::string error;
  ASSERT_TRUE(worker.Start(window().handle(), window().context(), &error)) << error;
  std::uint64_t last = 0;
  for (int i = 0; i < 50; ++i)
    last = worker.Post([] {
      glDeleteProgram(CompileProgram(GlslDialect::Desktop330, shaders::kParticleVertex,
                                     shaders::kParticleFragment, nullptr));
    });
  worker.Stop();
  EXPECT_TRUE(worker.Finished(last));
  worker.WaitForAll();  // returns at once
  EXPECT_FALSE(worker.running());
  // The window's context is still this thread's.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace engine::sdl
