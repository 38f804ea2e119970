/*
 * Builds a GL program from a vertex and a fragment body. CompileProgram sends each through
 * CompileStage, which gets its full text from ShaderSource, and then links the two. A failure at
 * any stage returns 0 after deleting the GL objects made so far. Apart from ShaderSource, which
 * only builds a string, the code needs a current context that matches `dialect`.
 */
#include "engine/backend/sdl/gl_program.h"

#include <vector>

namespace engine::sdl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL counts the terminator in the length and reports 0 when there is no log. One zeroed byte is
  // kept even then, so the string below is built from valid, terminated text.
  std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  return std::string(log.data());
}

GLuint CompileStage(GlslDialect dialect, GLenum stage, std::string_view body, std::string* error) {
  const std::string source = ShaderSource(dialect, stage, body);
  const GLuint shader = glCreateShader(stage);
  // GL copies the text during glShaderSource, so a pointer into the local string is enough; the
  // null length array makes it read up to the terminator.
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  // The log belongs to the shader object, so it must be read before the delete.
  if (error)
    *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
             " shader does not compile: " + InfoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::string ShaderSource(GlslDialect dialect, GLenum stage, std::string_view body) {
  std::string source;
  if (dialect == GlslDialect::Desktop330) {
    source = "#version 330 core\n";
  } else {
    // ES fragment shaders have no default float precision; vertex shaders do, but saying it
    // for both keeps the two stages' arithmetic alike.
    source = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    // Samplers default to lowp in GLSL ES, so the fragment stage raises sampler2D to mediump.
    if (stage == GL_FRAGMENT_SHADER) source += "precision mediump sampler2D;\n";
  }
  // The body goes last because GLSL wants the version directive ahead of any other code.
  source += body;
  return source;
}

GLuint CompileProgram(GlslDialect dialect, std::string_view vertexBody,
                      std::string_view fragmentBody, std::string* error) {
  const GLuint vertex = CompileStage(dialect, GL_VERTEX_SHADER, vertexBody, error);
  if (!vertex) return 0;
  const GLuint fragment = CompileStage(dialect, GL_FRAGMENT_SHADER, fragmentBody, error);
  if (!fragment) {
    glDeleteShader(vertex);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // The program keeps what it needs; the stages can go now.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked == GL_TRUE) return program;
  if (error) *error = "shader program does not link: " + InfoLog(program, true);
  glDeleteProgram(program);
  return 0;
}

}  // namespace engine::sdl
