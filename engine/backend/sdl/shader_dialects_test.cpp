// Every shader body must compile as GLSL ES 3.00 as well as 3.30 core, so that phones and the
// browser stay open. The desktop driver checks 3.30 when the backend starts; the reference
// compiler checks both here, strictly, without needing such a device.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/backend/sdl/gl_program.h"
#include "engine/backend/sdl/scene_shaders.h"
#include "engine/backend/sdl/ui_shaders.h"
#include "engine/testing/temp_folder.h"

namespace engine::sdl {
namespace {

// The body is only a view, so the text it points to has to outlive the table that holds it.
struct ShaderBody {
  const char* name;
  GLenum stage;
  std::string_view body;
};

// These strings own the generated text that the views in kBodies point into. They stand above the
// table because one file's globals are initialised in the order they are declared; below it, the
// views would be taken from strings not yet constructed.
const std::string kDesignOnlyCubeFragment = shaders::DesignOnlyCubeFragment();
const std::string kInterfacePlain = ui_shaders::Fragment(false, false);
const std::string kInterfaceGlyphs = ui_shaders::Fragment(false, true);
const std::string kInterfacePicture = ui_shaders::Fragment(true, false);
const std::string kInterfaceBoth = ui_shaders::Fragment(true, true);

// A shader is checked only if it has a row here, so a new body or a new variant of the interface
// fragment needs its own.
const ShaderBody kBodies[] = {
    {"background vertex", GL_VERTEX_SHADER, shaders::kBackgroundVertex},
    {"background fragment", GL_FRAGMENT_SHADER, shaders::kBackgroundFragment},
    {"cube vertex", GL_VERTEX_SHADER, shaders::kCubeVertex},
    {"cube fragment", GL_FRAGMENT_SHADER, shaders::kCubeFragment},
    {"design-only cube fragment", GL_FRAGMENT_SHADER, kDesignOnlyCubeFragment},
    {"particle vertex", GL_VERTEX_SHADER, shaders::kParticleVertex},
    {"particle fragment", GL_FRAGMENT_SHADER, shaders::kParticleFragment},
    {"interface vertex", GL_VERTEX_SHADER, ui_shaders::kVertex},
    {"interface fragment, plain", GL_FRAGMENT_SHADER, kInterfacePlain},
    {"interface fragment, glyphs", GL_FRAGMENT_SHADER, kInterfaceGlyphs},
    {"interface fragment, picture", GL_FRAGMENT_SHADER, kInterfacePicture},
    {"interface fragment, both", GL_FRAGMENT_SHADER, kInterfaceBoth},
};

// Twelve bodies in two dialects make 24 compiler runs. Failures inside the loop are expectations,
// not assertions, so one run reports every shader that is broken.
TEST(ShaderDialectTest, EveryShaderCompilesAsGlslEs300AndAs330Core) {
  // Without the compiler each of the runs below would fail with a shell message, so the test ends
  // here instead.
  ASSERT_EQ(std::system("glslangValidator --version > /dev/null 2>&1"), 0)
      << "glslangValidator is missing: tools/install-packages.sh installs glslang-tools";
  TempFolder folder("lumarith-shaders");
  for (const ShaderBody& shader : kBodies) {
    for (const GlslDialect dialect : {GlslDialect::Es300, GlslDialect::Desktop330}) {
      const bool es = dialect == GlslDialect::Es300;
      SCOPED_TRACE(std::string(shader.name) + (es ? " as ES 3.00" : " as 3.30 core"));
      // The validator tells the stage by the file's extension.
      const auto source = folder.path() / (std::string("shader") +
                                           (shader.stage == GL_VERTEX_SHADER ? ".vert" : ".frag"));
      // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
      // file before the compiler opens it.
      std::ofstream(source) << ShaderSource(dialect, shader.stage, shader.body);
      const auto log = folder.path() / "log.txt";
      // The redirection empties the log on each run, so it holds only this shader's messages.
      const std::string command =
          "glslangValidator '" + source.string() + "' > '" + log.string() + "' 2>&1";
      const int status = std::system(command.c_str());
      std::ifstream in(log);
      EXPECT_EQ(status, 0) << std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
}

}  // namespace
}  // namespace engine::sdl
