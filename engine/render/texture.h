#pragma once
// A picture the renderer samples, kept readable in memory: rows run from the bottom up, so
// pixel (0, 0) is the lower-left corner. Edits become visible once Apply() tells the backend
// to upload the new pixels.

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  friend bool operator==(Color32, Color32) = default;
};

class Texture {
 public:
  // Starts fully transparent. Sizes below one pixel become one pixel.
  Texture(std::string name, int width, int height);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<Color32>& pixels() const { return pixels_; }
  // Every pixel, bottom row first, for a decoder that fills the whole picture in place; call
  // Apply() when done.
  std::span<Color32> writablePixels() { return pixels_; }

  Color32 GetPixel(int x, int y) const;
  // The `blockWidth` × `blockHeight` block whose lower-left corner is (x, y), row by row from
  // the bottom, into `out` (resized to fit). A block reaching outside the texture is logged and
  // refused with false, leaving `out` as it was.
  bool GetPixels(int x, int y, int blockWidth, int blockHeight, std::vector<Color32>& out) const;
  // Writes such a block; `block` must hold exactly blockWidth × blockHeight colours.
  bool SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> block);
  void SetPixel(int x, int y, Color32 color);

  // Marks the pixels changed; the backend uploads when `version` moves on.
  void Apply() { ++version_; }
  std::uint64_t version() const { return version_; }

  // Whether the pixels stay in memory after the backend has uploaded them. A texture only drawn
  // (the design atlas) is made unreadable, and its memory copy is freed once the GL has its
  // own; reading one afterwards gives nothing and says so in the log.
  bool readable() const { return readable_; }
  void SetReadable(bool readable) { readable_ = readable; }
  // The backend, after uploading an unreadable texture.
  void ReleasePixels();
  bool hasPixels() const { return !pixels_.empty(); }

 private:
  bool ContainsBlock(int x, int y, int blockWidth, int blockHeight) const;

  std::string name_;
  int width_;
  int height_;
  std::vector<Color32> pixels_;
  std::uint64_t version_ = 0;
  bool readable_ = true;
};

}  // namespace engine
