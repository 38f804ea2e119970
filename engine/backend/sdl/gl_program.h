#pragma once
// Shader programs for the window backend. Every shader is written once, as a body without a
// version line, and compiled in the dialect the context speaks: GLSL 3.30 core on the desktop,
// GLSL ES 3.00 on phones and in the browser. The body keeps to what both dialects share.

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace engine::sdl {

enum class GlslDialect { Desktop330, Es300 };

// The full source of one stage: the dialect's version line, default precisions where the
// dialect needs them, then `body`.
std::string ShaderSource(GlslDialect dialect, GLenum stage, std::string_view body);

// Compiles and links a program from the two bodies. 0, with `error` holding the stage and the
// driver's log, when either stage fails or linking fails; nothing is left allocated then.
GLuint CompileProgram(GlslDialect dialect, std::string_view vertexBody,
                      std::string_view fragmentBody, std::string* error);

}  // namespace engine::sdl
