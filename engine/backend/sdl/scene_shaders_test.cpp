/*
 * Compiles and links the scene's shader bodies on the machine's real driver, in the dialect that
 * the test's hidden window reports. Further checks that a failed compile returns program 0 and
 * names the failing stage.
 */
#include "engine/backend/sdl/scene_shaders.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/backend/sdl/gl_program.h"
#include "engine/backend/sdl/testing/hidden_window.h"

namespace engine::sdl {
namespace {

struct Stage {
  const char* name;
  GLenum stage;
  std::string_view body;
};

// Stage only views its body, so the assembled text needs a string that lives as long as the table.
// It stands above kStages because the table's initialiser reads it.
const std::string kDesignOnlyCubeFragment = shaders::DesignOnlyCubeFragment();

// The scene's programs, vertex then fragment; shader_dialects_test checks them in both dialects.
const Stage kStages[] = {
    {"background.vert", GL_VERTEX_SHADER, shaders::kBackgroundVertex},
    {"background.frag", GL_FRAGMENT_SHADER, shaders::kBackgroundFragment},
    {"cube.vert", GL_VERTEX_SHADER, shaders::kCubeVertex},
    {"cube.frag", GL_FRAGMENT_SHADER, shaders::kCubeFragment},
    {"cube.vert", GL_VERTEX_SHADER, shaders::kCubeVertex},
    {"design-only cube.frag", GL_FRAGMENT_SHADER, kDesignOnlyCubeFragment},
    {"particle.vert", GL_VERTEX_SHADER, shaders::kParticleVertex},
    {"particle.frag", GL_FRAGMENT_SHADER, shaders::kParticleFragment},
};

class SceneShadersOnTheDriverTest : public testing::HiddenWindowTest {};

TEST_F(SceneShadersOnTheDriverTest, EveryProgramLinksOnThisDriver) {
  // Entries are read in pairs, i the vertex body and i + 1 the fragment body, so eight entries
  // make four programs; an entry added alone would shift the pairing.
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
