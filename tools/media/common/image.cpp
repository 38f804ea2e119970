/*
 * Holds the canvas arithmetic and the conversion between premultiplied floats and 8-bit
 * straight-alpha textures. Compositing, fading and bounds work directly on the premultiplied
 * values. Going out to a texture divides by alpha, rounds to bytes, spreads colour under the clear
 * pixels and only then flips the rows, because the island rectangles are given in top-down
 * coordinates. Coming back reverses the flip and premultiplies again.
 */
#include "tools/media/common/image.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace media {
namespace {

std::uint8_t ToByte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Every fully transparent pixel inside `area` takes the straight colour of the nearest visible
// pixel inside it (breadth first, four neighbours; ties go to the first visited, so the result
// is fixed).
void BleedIntoTransparent(std::vector<engine::Color32>& pixels, int width, const PixelBounds& area,
                          std::vector<bool>& settled) {
  std::deque<std::size_t> frontier;
  const auto index = [width](int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  };
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      const std::size_t i = index(x, y);
      // Pixels settled by an earlier call are sources as well, even with alpha 0, so a later and
      // larger area spreads outwards from what the islands already hold. An area with nothing
      // visible or settled leaves the queue empty and is left unchanged.
      if (pixels[i].a > 0 || settled[i]) {
        settled[i] = true;
        frontier.push_back(i);
      }
    }
  }
  while (!frontier.empty()) {
    const std::size_t i = frontier.front();
    frontier.pop_front();
    const int x = static_cast<int>(i % static_cast<std::size_t>(width));
    const int y = static_cast<int>(i / static_cast<std::size_t>(width));
    const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& n : neighbours) {
      // The check must come before the index is formed: x = -1 would otherwise land on the last
      // pixel of the previous row.
      if (n[0] < area.x || n[1] < area.y || n[0] >= area.x + area.width ||
          n[1] >= area.y + area.height)
        continue;
      const std::size_t j = index(n[0], n[1]);
      if (settled[j]) continue;
      // Marking on entry, not on removal, lets a pixel join the queue once only and keeps the
      // colour of the first neighbour to reach it.
      settled[j] = true;
      // Pixel i may be a clear one that was itself filled a moment ago; that is how a colour
      // travels further than one step. Alpha stays 0, so the picture looks the same.
      pixels[j] = {pixels[i].r, pixels[i].g, pixels[i].b, 0};
      frontier.push_back(j);
    }
  }
}

}  // namespace

Pixel Premultiply(const Colour& c) {
  return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// Negative sizes become 0, and the pixel count uses the clamped members, which are declared before
// `pixels_` and so are set first.
Image::Image(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

Pixel Image::Sample(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return at(x, y);
}

Pixel Over(const Pixel& over, const Pixel& under) {
  const float keep = 1.0f - over.a;
  return {over.r + under.r * keep, over.g + under.g * keep, over.b + under.b * keep,
          over.a + under.a * keep};
}

// The loop bounds are the overlap of both pictures. With x = -3, painting starts at target column
// 0 and source column 3; without any overlap the loops do not run.
void Composite(Image& target, const Image& source, int x, int y) {
  const int x0 = std::max(0, x);
  const int y0 = std::max(0, y);
  const int x1 = std::min(target.width(), x + source.width());
  const int y1 = std::min(target.height(), y + source.height());
  for (int ty = y0; ty < y1; ++ty)
    for (int tx = x0; tx < x1; ++tx)
      target.at(tx, ty) = Over(source.at(tx - x, ty - y), target.at(tx, ty));
}

Image Faded(const Image& source, float opacity) {
  Image faded = source;
  // Alpha is scaled along with the colours, which keeps the pixel premultiplied.
  for (Pixel& p : faded.pixels()) p = {p.r * opacity, p.g * opacity, p.b * opacity, p.a * opacity};
  return faded;
}

PixelBounds OpaqueBounds(const Image& image, float threshold) {
  // The bounds start inverted, so a maxX still at -1 afterwards means that no pixel reached the
  // threshold. Both ends are inclusive, hence the + 1 in the result: columns 2 to 5 give a width
  // of 4.
  int minX = image.width(), minY = image.height(), maxX = -1, maxY = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.at(x, y).a < threshold) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return {};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

engine::Texture ToTexture(const Image& image, std::string name,
                          std::span<const PixelBounds> islands) {
  const int width = image.width();
  const int height = image.height();
  std::vector<engine::Color32> rows(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Pixel& p = image.at(x, y);
      const std::uint8_t alpha = ToByte(p.a);
      engine::Color32 out{0, 0, 0, alpha};
      // Guards the division. A faint pixel such as alpha 0.001 passes here but rounds to byte 0,
      // so the bleeding below counts it as clear and may replace its colour.
      if (p.a > 0) {
        out.r = ToByte(p.r / p.a);
        out.g = ToByte(p.g / p.a);
        out.b = ToByte(p.b / p.a);
      }
      rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x)] = out;
    }
  }
  // Islands first, each on its own; then what lies between them, from everything settled.
  std::vector<bool> settled(rows.size(), false);
  for (const PixelBounds& island : islands) BleedIntoTransparent(rows, width, island, settled);
  BleedIntoTransparent(rows, width, {0, 0, width, height}, settled);
  // A texture's rows run bottom-up.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rows.begin() + static_cast<std::ptrdiff_t>(y) * width,
                     rows.begin() + static_cast<std::ptrdiff_t>(y + 1) * width,
                     rows.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width);
  engine::Texture texture(std::move(name), width, height);
  std::copy(rows.begin(), rows.end(), texture.writablePixels().begin());
  texture.Apply();
  return texture;
}

// Colour stored under fully clear texels is multiplied by zero here, so what ToTexture spread
// there does not come back.
Image FromTexture(const engine::Texture& texture) {
  Image image(texture.width(), texture.height());
  for (int y = 0; y < texture.height(); ++y) {
    for (int x = 0; x < texture.width(); ++x) {
      const engine::Color32 c = texture.GetPixel(x, texture.height() - 1 - y);
      image.at(x, y) = Premultiply({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
    }
  }
  return image;
}

}  // namespace media
