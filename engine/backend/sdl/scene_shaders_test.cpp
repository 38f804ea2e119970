#include "engine/backend/sdl/scene_shaders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/backend/sdl/gl_program.h"
#include "engine/backend/sdl/testing/hidden_window.h"
#include "engine/testing/temp_folder.h"

namespace engine::sdl {
namespace {

struct Stage {
  const char* name;
  GLenum stage;
  std::string_view body;
};

const Stage kStages[] = {
    {"background.vert", GL_VERTEX_SHADER, shaders::kBackgroundVertex},
    {"background.frag", GL_FRAGMENT_SHADER, shaders::kBackgroundFragment},
    {"cube.vert", GL_VERTEX_SHADER, shaders::kCubeVertex},
    {"cube.frag", GL_FRAGMENT_SHADER, shaders::kCubeFragment},
    {"particle.vert", GL_VERTEX_SHADER, shaders::kParticleVertex},
    {"particle.frag", GL_FRAGMENT_SHADER, shaders::kParticleFragment},
};

// Phones and the browser speak GLSL ES 3.00; the reference compiler checks every body in that
// dialect (and in the desktop one) without needing such a device.
TEST(SceneShadersTest, EveryBodyCompilesAsGlslEs300AndAsGlsl330) {
  if (std::system("glslangValidator --version >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "glslangValidator is not installed (glslang-tools)";
  TempFolder folder("lumarith-glsl");
  for (const GlslDialect dialect : {GlslDialect::Es300, GlslDialect::Desktop330}) {
    for (const Stage& s : kStages) {
      const auto path = folder.path() / s.name;
      std::ofstream(path) << ShaderSource(dialect, s.stage, s.body);
      const std::string command = "glslangValidator " + path.string() + " 2>&1";
      std::string output;
      FILE* pipe = popen(command.c_str(), "r");
      ASSERT_NE(pipe, nullptr);
      char buffer[256];
      while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
      const int status = pclose(pipe);
      EXPECT_EQ(status, 0) << s.name << (dialect == GlslDialect::Es300 ? " (ES 3.00)" : " (3.30)")
                           << "\n"
                           << output;
    }
  }
}

class SceneShadersOnTheDriverTest : public testing::HiddenWindowTest {};

TEST_F(SceneShadersOnTheDriverTest, EveryProgramLinksOnThisDriver) {
  for (std::size_t i = 0; i < std::size(kStages); i += 2) {
    std::string error;
    const GLuint program =
        CompileProgram(window().dialect(), kStages[i].body, kStages[i + 1].body, &error);
    EXPECT_NE(program, 0u) << kStages[i].name << ": " << error;
    glDeleteProgram(program);
  }
}

TEST_F(SceneShadersOnTheDriverTest, AShaderThatDoesNotCompileSaysWhereAndWhy) {
  std::string error;
  EXPECT_EQ(
      CompileProgram(window().dialect(), shaders::kCubeVertex, "void main() { oops; }", &error),
      0u);
  EXPECT_NE(error.find("fragment shader does not compile"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::sdl
