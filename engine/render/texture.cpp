/*
 * Stores a picture as one row-major vector, bottom row first, where pixel (x, y) sits at y * width
 * + x. Block reads and writes and SetPixel go through ContainsBlock before touching memory, while
 * GetPixel clamps instead. Once ReleasePixels has run, the size remains but reads and writes find
 * no pixels.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/log.h"

namespace engine {

// Pixels are sized from the clamped members, not the arguments, so there is at least one pixel and
// an empty vector can stand for freed ones.
Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

void Texture::ReleasePixels() {
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<Color32>().swap(pixels_);
}

bool Texture::ContainsBlock(int x, int y, int blockWidth, int blockHeight) const {
  // Subtracting the block size avoids the overflow that x + blockWidth could cause. In a texture 4
  // wide, a block 2 wide fits up to x = 2.
  return !pixels_.empty() && x >= 0 && y >= 0 && blockWidth >= 0 && blockHeight >= 0 &&
         x <= width_ - blockWidth && y <= height_ - blockHeight;
}

Color32 Texture::GetPixel(int x, int y) const {
  if (pixels_.empty()) return {};
  // Coordinates outside give the nearest edge pixel, whereas SetPixel ignores them.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Color32 color) {
  if (!ContainsBlock(x, y, 1, 1)) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

bool Texture::GetPixels(int x, int y, int blockWidth, int blockHeight,
                        std::vector<Color32>& out) const {
  if (!ContainsBlock(x, y, blockWidth, blockHeight)) {
    Log::Error("Texture '" + name_ + "': the block read at (" + std::to_string(x) + ", " +
               std::to_string(y) + ") " +
               (pixels_.empty() ? "cannot be read: its pixels were freed after upload"
                                : "reaches outside the texture"));
    return false;
  }
  out.resize(static_cast<std::size_t>(blockWidth) * blockHeight);
  for (int row = 0; row < blockHeight; ++row) {
    // Each row is copied on its own, since rows of the block lie a full texture width apart in the
    // source but back to back in `out`.
    const auto from = pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * width_ + x;
    std::copy(from, from + blockWidth, out.begin() + static_cast<std::ptrdiff_t>(row) * blockWidth);
  }
  return true;
}

bool Texture::SetPixels(int x, int y, int blockWidth, int blockHeight,
                        std::span<const Color32> block) {
  if (!ContainsBlock(x, y, blockWidth, blockHeight) ||
      block.size() != static_cast<std::size_t>(blockWidth) * blockHeight) {
    Log::Error("Texture '" + name_ + "': the block written at (" + std::to_string(x) + ", " +
               std::to_string(y) + ") does not fit the texture or its colours");
    return false;
  }
  for (int row = 0; row < blockHeight; ++row) {
    const auto from = block.begin() + static_cast<std::ptrdiff_t>(row) * blockWidth;
    std::copy(from, from + blockWidth,
              pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * width_ + x);
  }
  return true;
}

}  // namespace engine
