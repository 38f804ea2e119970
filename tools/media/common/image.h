#pragma once
// The media tools' canvas: premultiplied RGBA floats, rows from the top down as a painter
// thinks of a picture. Premultiplied pixels composite and filter without dark fringes; only the
// final conversion to a Texture divides the alpha back out.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "tools/media/common/colour.h"

namespace media {

// One premultiplied pixel: colour channels already multiplied by alpha.
struct Pixel {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;
};

Pixel Premultiply(const Colour& c);

class Image {
 public:
  Image() = default;
  // Fully transparent.
  Image(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }

  // (x, y) from the top-left corner; the caller keeps inside the picture.
  Pixel& at(int x, int y) { return pixels_[Index(x, y)]; }
  const Pixel& at(int x, int y) const { return pixels_[Index(x, y)]; }
  // Transparent outside the picture, so that filters need no edge cases.
  Pixel Sample(int x, int y) const;
  std::span<Pixel> pixels() { return pixels_; }
  std::span<const Pixel> pixels() const { return pixels_; }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

// `over` painted over `under` (Porter-Duff source-over).
Pixel Over(const Pixel& over, const Pixel& under);

// Paints `source` over `target` with its top-left corner at (x, y); parts outside are dropped.
void Composite(Image& target, const Image& source, int x, int y);

// `source` multiplied by `opacity` (0..1), e.g. a shadow's strength.
Image Faded(const Image& source, float opacity);

// The smallest rectangle holding every pixel whose alpha reaches `threshold`; zero size for a
// picture with none.
struct PixelBounds {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
PixelBounds OpaqueBounds(const Image& image, float threshold = 1.0f / 255.0f);

// The picture as an 8-bit straight-alpha Texture (rows bottom-up). Each channel is rounded
// from the un-premultiplied value. A fully transparent pixel takes the colour of the nearest
// visible one, so that a renderer filtering or premultiplying later never blends black into
// an edge. Inside each of `islands` (e.g. the sprites of a sheet) only the island's own
// pixels lend their colour, so that one sprite's edge never takes a neighbour's.
engine::Texture ToTexture(const Image& image, std::string name,
                          std::span<const PixelBounds> islands = {});

// A Texture read back into a canvas (for tests and for tools that start from a file).
Image FromTexture(const engine::Texture& texture);

}  // namespace media
