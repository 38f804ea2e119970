#pragma once
// The interface's shaders, as bodies for CompileProgram (GLSL 3.30 core and ES 3.00 alike).
//
// Every quad of the interface draws with one vertex shader and one of four fragment shaders,
// chosen for each draw by what its quads sample: nothing (plain rectangles), the glyph atlas
// `u_glyphs` (text, and plain rectangles beside it), the picture bound as `u_image`, or both.
// Under a software renderer a texture sample is most of a pixel's cost, so a panel or a dimming
// sheet should not pay for a texture it never shows. A vertex says whether it samples the glyph
// atlas (in texels, so that places stay right when the atlas grows) rather than the picture
// (in fractions), and whether it is drawn in grey. All four compute a pixel the same way, so a
// quad looks the same whichever draws it. Pictures are uploaded with their alpha premultiplied
// and the output is premultiplied too: blend with ONE, ONE_MINUS_SRC_ALPHA.

#include <string>
#include <string_view>

namespace engine::sdl::ui_shaders {

inline constexpr std::string_view kVertex = R"(
layout(location = 0) in vec2 a_position;  // drawable pixels, origin lower left
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;     // straight alpha
layout(location = 3) in vec2 a_mode;      // x: 1 samples the glyph atlas; y: 1 draws in grey
uniform vec2 u_drawableSize;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_mode;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_mode = a_mode;
  gl_Position = vec4(a_position / u_drawableSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The fragment shader, built for what a draw samples (Fragment, below): SAMPLES_PICTURE for the
// picture, SAMPLES_GLYPHS for the glyph atlas, both, or neither. Plain rectangles with neither:
// the solid block of the glyph atlas they would sample is all ink.
inline constexpr std::string_view kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_mode;
#ifdef SAMPLES_PICTURE
uniform sampler2D u_image;
#endif
#ifdef SAMPLES_GLYPHS
uniform sampler2D u_glyphs;
#endif
layout(location = 0) out vec4 o_color;
void main() {
#if defined(SAMPLES_PICTURE) && defined(SAMPLES_GLYPHS)
  // Both are sampled, outside any branch, so that mipmap selection sees whole pixel quads.
  vec4 picture = texture(u_image, v_uv);
  float coverage = texture(u_glyphs, v_uv / vec2(textureSize(u_glyphs, 0))).r;
  vec4 texel = mix(picture, vec4(coverage), step(0.5, v_mode.x));
#elif defined(SAMPLES_PICTURE)
  vec4 texel = texture(u_image, v_uv);
#elif defined(SAMPLES_GLYPHS)
  float coverage = texture(u_glyphs, v_uv / vec2(textureSize(u_glyphs, 0))).r;
  vec4 texel = vec4(coverage);
#else
  vec4 texel = vec4(1.0);
#endif
  float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
  texel.rgb = mix(texel.rgb, vec3(grey), step(0.5, v_mode.y));
  o_color = texel * vec4(v_color.rgb * v_color.a, v_color.a);
}
)";

// The fragment shader's body for a draw that samples the picture, the glyph atlas, both or
// neither.
inline std::string Fragment(bool samplesPicture, bool samplesGlyphs) {
  std::string source;
  if (samplesPicture) source += "#define SAMPLES_PICTURE\n";
  if (samplesGlyphs) source += "#define SAMPLES_GLYPHS\n";
  return source + std::string(kFragment);
}

}  // namespace engine::sdl::ui_shaders
