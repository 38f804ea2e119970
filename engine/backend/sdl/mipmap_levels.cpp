#include "engine/backend/sdl/mipmap_levels.h"

#include <algorithm>

namespace engine::sdl {
namespace {

// One row of the level below: each texel the rounded mean of the two texels `beside` bytes apart
// in each of the two rows above it (`step` bytes on per texel), channel by channel.
template <int step, int beside>
void HalveRow(const unsigned char* row0, const unsigned char* row1, unsigned char* out, int w) {
  for (int x = 0; x < w; ++x) {
    const unsigned char* p = row0 + x * step;
    const unsigned char* q = row1 + x * step;
    for (int c = 0; c < 4; ++c)
      out[x * 4 + c] =
          static_cast<unsigned char>((p[c] + p[c + beside] + q[c] + q[c + beside] + 2) >> 2);
  }
}

}  // namespace

// Byte by byte along fixed offsets, which the compiler unrolls, so that the design atlas's levels
// (a third of its pixels again) cost little of the frame that uploads it.
void HalveLevel(const Color32* larger, int width, int height, std::vector<Color32>& smaller) {
  const int w = std::max(width / 2, 1);
  const int h = std::max(height / 2, 1);
  smaller.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    const auto* row0 = reinterpret_cast<const unsigned char*>(
        larger + static_cast<std::size_t>(std::min(2 * y, height - 1)) * width);
    const auto* row1 = reinterpret_cast<const unsigned char*>(
        larger + static_cast<std::size_t>(std::min(2 * y + 1, height - 1)) * width);
    auto* out = reinterpret_cast<unsigned char*>(smaller.data() + static_cast<std::size_t>(y) * w);
    if (width > 1)
      HalveRow<8, 4>(row0, row1, out, w);
    else
      HalveRow<0, 0>(row0, row1, out, w);
  }
}

}  // namespace engine::sdl
