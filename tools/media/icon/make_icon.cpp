// Draws the game's icon in the sizes desktops look for: a little block of cubes seen from
// above, its faces tiled in the game's accents, on the deep blue of the play screen, inside a
// rounded square. Deterministic; run again whenever the look changes:
//   lumarith_make_icon assets/icons
// writes <folder>/hicolor/<n>x<n>/apps/lumarith.png for each size.

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/png_file.h"
#include "engine/render/texture.h"

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
constexpr int kSupersample = 4;  // per axis: smooth edges at every size

glm::vec3 Rgb(unsigned hex) {
  return glm::vec3((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF) / 255.0f;
}

// The tiles of the block's faces: coral, mint, gold, cyan, as the interface's accents.
const std::array<glm::vec3, 4> kTiles = {Rgb(0xFF7A59), Rgb(0x3DDC97), Rgb(0xFFC53D),
                                         Rgb(0x5CE1E6)};

struct Face {
  glm::vec2 origin, u, v;  // a parallelogram
  float light;             // lit from the upper left
  int firstTile;
};

float RoundedSquare(glm::vec2 p, float radius) {
  const glm::vec2 q = glm::abs(p - 0.5f) - (0.5f - radius);
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// The colour and coverage of one sample point of the unit square (y up).
glm::vec4 Sample(glm::vec2 p, const std::array<Face, 3>& faces) {
  if (RoundedSquare(p, 0.2f) > 0.0f) return glm::vec4(0.0f);
  glm::vec3 color = glm::mix(Rgb(0x141B33), Rgb(0x26335E), p.y);
  for (const Face& face : faces) {
    // The point in the face's own coordinates.
    const glm::mat2 basis(face.u, face.v);
    const glm::vec2 uv = glm::inverse(basis) * (p - face.origin);
    if (uv.x < 0 || uv.y < 0 || uv.x > 1 || uv.y > 1) continue;
    const glm::ivec2 cell = glm::ivec2(glm::min(uv * 2.0f, glm::vec2(1.999f)));
    const glm::vec2 inCell = glm::fract(uv * 2.0f);
    const float gap = 0.09f;
    const bool mortar =
        inCell.x < gap || inCell.y < gap || inCell.x > 1 - gap || inCell.y > 1 - gap;
    const glm::vec3 tile = kTiles[(face.firstTile + cell.x + 2 * cell.y) % kTiles.size()];
    const glm::vec3 base = mortar ? glm::vec3(0.93f, 0.94f, 0.97f) : tile;
    color = base * face.light;
  }
  return glm::vec4(color, 1.0f);
}

engine::Texture Draw(int size) {
  const float s = 0.29f;
  const glm::vec2 c(0.5f, 0.47f);
  const float w = s * std::sqrt(3.0f) / 2.0f;
  // Top, left and right faces of one cube, seen from above the front corner.
  const std::array<Face, 3> faces = {{
      {c, {-w, s / 2}, {w, s / 2}, 1.08f, 0},
      {c, {-w, s / 2}, {0, -s}, 0.86f, 1},
      {c, {w, s / 2}, {0, -s}, 0.66f, 2},
  }};
  engine::Texture icon("Icon", size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      glm::vec4 sum(0.0f);
      for (int sy = 0; sy < kSupersample; ++sy)
        for (int sx = 0; sx < kSupersample; ++sx) {
          const glm::vec2 p = (glm::vec2(x, y) + (glm::vec2(sx, sy) + 0.5f) / float(kSupersample)) /
                              static_cast<float>(size);
          const glm::vec4 sample = Sample(p, faces);
          sum += glm::vec4(glm::vec3(sample) * sample.a, sample.a);
        }
      sum /= static_cast<float>(kSupersample * kSupersample);
      const glm::vec3 color = sum.a > 0 ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
      const glm::vec4 out = glm::clamp(glm::vec4(color, sum.a), 0.0f, 1.0f) * 255.0f + 0.5f;
      icon.SetPixel(x, y,
                    {static_cast<std::uint8_t>(out.r), static_cast<std::uint8_t>(out.g),
                     static_cast<std::uint8_t>(out.b), static_cast<std::uint8_t>(out.a)});
    }
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lumarith_make_icon OUTPUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  for (const int size : kSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = root / "hicolor" / name / "apps";
    std::filesystem::create_directories(folder);
    std::string error;
    if (!engine::SavePng(folder / "lumarith.png", Draw(size), &error)) {
      std::fprintf(stderr, "lumarith_make_icon: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
