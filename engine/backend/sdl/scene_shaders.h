#pragma once
// The shader bodies of the 3D view, each written once for GLSL 3.30 core and GLSL ES 3.00
// (gl_program.h adds the version line). A test compiles every one both ways.

#include <string>
#include <string_view>

namespace engine::sdl::shaders {

// A full-screen triangle with a vertical gradient: the sky behind the block.
inline constexpr std::string_view kBackgroundVertex = R"(
out float vHeight;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vHeight = corner.y;
  gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

inline constexpr std::string_view kBackgroundFragment = R"(
uniform vec3 uTop;
uniform vec3 uBottom;
in float vHeight;
layout(location = 0) out vec4 fragColor;
void main() {
  // A gentle curve keeps most of the picture near the darker colour, where designs stand out.
  float t = clamp(vHeight, 0.0, 1.0);
  fragColor = vec4(mix(uBottom, uTop, t * t * (3.0 - 2.0 * t)), 1.0);
}
)";

// The block's faces, four corners each, already placed in the world: a corner's position, its
// face's normal and the face's own axes and coordinates, and its cube's look: the design's atlas
// cell, the tint with the near-plane fade in its alpha, the look (textured or plain, selected) and
// the overlay (a flash: its colour, and how much it covers).
inline constexpr std::string_view kCubeVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aTangent;
layout(location = 3) in vec3 aBitangent;
layout(location = 4) in vec4 aFaceLook;
layout(location = 5) in vec4 aCell;
layout(location = 6) in vec4 aTint;
layout(location = 7) in vec4 aOverlay;
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vViewPosition;
out vec2 vFace;
out vec2 vAtlas;
// The same at every corner of a face: handed on, not interpolated (less work for every pixel).
flat out vec3 vNormal;
flat out vec3 vTangent;
flat out vec3 vBitangent;
flat out vec4 vTint;
flat out vec4 vLook;
flat out vec4 vOverlay;
void main() {
  mat3 toView = mat3(uView);
  vec4 viewPosition = uView * vec4(aPosition, 1.0);
  vViewPosition = viewPosition.xyz;
  vNormal = normalize(toView * aNormal);
  vTangent = normalize(toView * aTangent);
  vBitangent = normalize(toView * aBitangent);
  vFace = aFaceLook.xy;
  // Half a texel in from the cell's edge, so that filtering never reaches the next design.
  vec2 inset = aCell.zw * (0.5 / 128.0);
  vAtlas = aCell.xy + inset + vFace * (aCell.zw - 2.0 * inset);
  vTint = aTint;
  vLook = vec4(aFaceLook.zw, 0.0, 0.0);
  vOverlay = aOverlay;
  gl_Position = uProjection * viewPosition;
}
)";

// Compiled twice: as it stands, and after kDesignOnly for the faces that show their design and
// nothing else (textured, not selected, no flash): most faces of a block. A software driver runs
// both sides of a branch and every mix for every pixel, so that program leaves out the face-down
// card, the flash and the frame, whose mixes would hand back the lit design unchanged anyway.
inline constexpr std::string_view kDesignOnly = "#define DESIGN_ONLY\n";

inline constexpr std::string_view kCubeFragment = R"(
uniform sampler2D uAtlas;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uGlowColor;
uniform vec3 uOutlineColor;
in vec3 vViewPosition;
in vec2 vFace;
in vec2 vAtlas;
flat in vec3 vNormal;
flat in vec3 vTangent;
flat in vec3 vBitangent;
flat in vec4 vTint;
flat in vec4 vLook;
flat in vec4 vOverlay;
layout(location = 0) out vec4 fragColor;

// How far the surface leans towards an edge: nothing on the face, rising over the bevel.
float Lean(float x) {
  const float bevel = 0.14;
  float towardsEdge = smoothstep(1.0 - bevel, 1.0, abs(x));
  return sign(x) * towardsEdge * 1.1;
}

void main() {
  vec2 across = vFace * 2.0 - 1.0;
  // Edges lean away from the face, so each cube reads as rounded and each face catches the light
  // on its own.
  vec3 normal = normalize(vNormal + vTangent * Lean(across.x) + vBitangent * Lean(across.y));
  vec3 base;
#ifdef DESIGN_ONLY
  base = texture(uAtlas, vAtlas).rgb;
#else
  if (vLook.x > 0.5) {
    base = texture(uAtlas, vAtlas).rgb;
  } else {
    // A face-down cube: a plain card with a softly raised panel.
    vec2 d = abs(across);
    float panel = 1.0 - smoothstep(0.58, 0.66, max(d.x, d.y));
    float diamond = 1.0 - smoothstep(0.30, 0.36, d.x + d.y);
    base = vec3(0.80, 0.83, 0.92) * (0.82 + 0.12 * panel + 0.10 * diamond);
  }
#endif
  base *= vTint.rgb;
  vec3 toLight = normalize(uLightDirection);
  vec3 toEye = normalize(-vViewPosition);
  float diffuse = max(dot(normal, toLight), 0.0);
  float gloss = pow(max(dot(normal, normalize(toLight + toEye)), 0.0), 40.0);
  vec3 lit = base * (uAmbient + uLightColor * diffuse) + uLightColor * gloss * 0.22;
#ifndef DESIGN_ONLY
  // A flash over the whole cube, in any light; the selection's frame stays on top of it.
  lit = mix(lit, vOverlay.rgb, vOverlay.a);
  // The selected cube wears a frame on every face, painted over the lighting rather than added
  // to it, so that it reads on a face in full light as on one in shade: a bright band round the
  // edge with a dark line inside it; one of the two stands out against any design in any light.
  float edge = max(abs(across.x), abs(across.y));
  float band = smoothstep(0.75, 0.80, edge);
  float line = smoothstep(0.58, 0.63, edge) * (1.0 - band);
  vec3 framed = mix(lit, uOutlineColor, line);
  framed = mix(framed, uGlowColor * (0.9 + 0.1 * diffuse), band);
  lit = mix(lit, framed, vLook.y);
#endif
  fragColor = vec4(lit, vTint.a);
}
)";

inline std::string DesignOnlyCubeFragment() {
  return std::string(kDesignOnly) + std::string(kCubeFragment);
}

// Particles: small camera-facing squares, one instance each.
inline constexpr std::string_view kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec4 center = uView * vec4(aCenterSize.xyz, 1.0);
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uProjection * vec4(center.xyz + vec3(aCorner * aCenterSize.w, 0.0), 1.0);
}
)";

inline constexpr std::string_view kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  // A little rounded chip, lit from the upper left like the cubes it came from.
  vec2 d = abs(vCorner) * 2.0;
  float edge = max(d.x, d.y);
  float alpha = 1.0 - smoothstep(0.8, 1.0, edge);
  float shade = 0.85 + 0.3 * (vCorner.y - vCorner.x);
  fragColor = vec4(vColor.rgb * shade, vColor.a * alpha);
}
)";

}  // namespace engine::sdl::shaders
