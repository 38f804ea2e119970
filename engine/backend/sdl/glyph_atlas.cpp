/*
 * Packs glyph coverage into a square bitmap in memory and mirrors it into a GL texture. Get looks
 * a glyph up by key; on a miss it rasterises the glyph, finds room with Place, enlarges the bitmap
 * with Grow while no shelf has room, and copies the rows in. Writes widen a single range of dirty
 * rows, which Upload sends and then resets. Glyphs can be collected before any texture exists, but
 * Upload has to follow a frame's last Get for the new ones to show.
 */
#include "engine/backend/sdl/glyph_atlas.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine::sdl {
namespace {

// Empty texels around each bitmap, so that filtering at a glyph's edge never reads its neighbour.
constexpr int kPadding = 1;
// The solid block's side; plain rectangles sample its middle.
constexpr int kSolidBlock = 2;
// A glyph joins a shelf at most this much taller than itself, so short glyphs do not waste tall
// shelves.
constexpr float kShelfSlack = 1.4f;
constexpr std::size_t kExpectedGlyphs = 2048;

}  // namespace

// Both sizes are raised to at least 16 and the maximum to at least the start, so (64, 32) gives an
// atlas that stays at 64.
GlyphAtlas::GlyphAtlas(int initialSize, int maxSize)
    : size_(std::max(initialSize, 16)), maxSize_(std::max(maxSize, std::max(initialSize, 16))) {
  glyphs_.reserve(kExpectedGlyphs);
  shelves_.reserve(64);
  Clear();
}

GlyphAtlas::~GlyphAtlas() = default;

// Face in the top 8 bits, pixel size in bits 32 to 47, glyph in the low 32. Keys stay distinct
// only while faces are below 256 and pixel sizes below 65536.
std::uint64_t GlyphAtlas::KeyOf(int face, int pixelSize, std::uint32_t glyph) {
  return (static_cast<std::uint64_t>(face & 0xff) << 56) |
         (static_cast<std::uint64_t>(pixelSize & 0xffff) << 32) | glyph;
}

// Keeps the size reached by growing. Pointers from Get dangle after this, which the new generation
// tells their holders.
void GlyphAtlas::Clear() {
  pixels_.assign(static_cast<std::size_t>(size_) * size_, 0);
  for (int y = 0; y < kSolidBlock; ++y)
    std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * size_, kSolidBlock, 0xff);
  shelves_.clear();
  // The solid block sits on a shelf of its own at the bottom.
  shelves_.push_back({0, kSolidBlock + kPadding, kSolidBlock + kPadding});
  glyphs_.clear();
  ++generation_;
  filledUp_ = false;
  MarkDirty(0, size_);
}

// Equal ends mean nothing is dirty. Otherwise the range grows to cover both: rows 3 to 10 and 40
// to 50 become 3 to 50, untouched rows included.
void GlyphAtlas::MarkDirty(int y, int height) {
  if (dirtyBegin_ == dirtyEnd_) {
    dirtyBegin_ = y;
    dirtyEnd_ = y + height;
    return;
  }
  dirtyBegin_ = std::min(dirtyBegin_, y);
  dirtyEnd_ = std::max(dirtyEnd_, y + height);
}

void GlyphAtlas::BeginFrame() {
  if (filledUp_) Clear();
}

// Takes the lowest shelf that fits, or opens a new one above the last. A bitmap 20 high needs a
// cell of 21 and joins shelves 21 to 29 high. On false nothing has changed, so the caller can grow
// and try again.
bool GlyphAtlas::Place(glm::ivec2 size, glm::ivec2& at) {
  const glm::ivec2 cell = size + glm::ivec2(kPadding);
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves_) {
    if (shelf.height < cell.y || shelf.x + cell.x > size_) continue;
    if (static_cast<float>(shelf.height) > static_cast<float>(cell.y) * kShelfSlack) continue;
    if (!best || shelf.height < best->height) best = &shelf;
  }
  if (!best) {
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (top + cell.y > size_ || cell.x > size_) return false;
    shelves_.push_back({top, cell.y, 0});
    best = &shelves_.back();
  }
  at = glm::ivec2(best->x, best->y);
  best->x += cell.x;
  return true;
}

bool GlyphAtlas::Grow() {
  if (size_ >= maxSize_) return false;
  const int grown = std::min(size_ * 2, maxSize_);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(grown) * grown, 0);
  // Rows are copied one by one because the stride changes. The new space lies to the right and
  // above, so existing shelves simply get longer.
  for (int y = 0; y < size_; ++y)
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * size_, size_,
                pixels.begin() + static_cast<std::ptrdiff_t>(y) * grown);
  pixels_ = std::move(pixels);
  size_ = grown;
  MarkDirty(0, size_);
  return true;
}

const AtlasGlyph* GlyphAtlas::Get(int face, int pixelSize, std::uint32_t glyph, FontFace& source) {
  const std::uint64_t key = KeyOf(face, pixelSize, glyph);
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;
  // Checked after the lookup, so glyphs already placed are still found in a full atlas.
  if (filledUp_) return nullptr;

  GlyphBitmap bitmap;
  if (!source.Rasterise(glyph, pixelSize, bitmap)) return nullptr;
  AtlasGlyph placed;
  placed.size = glm::ivec2(bitmap.width, bitmap.height);
  placed.bearing = glm::ivec2(bitmap.left, bitmap.top);
  if (bitmap.width > maxSize_ / 2 || bitmap.height > maxSize_ / 2) {
    // Too big to share the atlas with anything; refusing it keeps the atlas from emptying
    // itself every frame for one giant glyph.
    return nullptr;
  }
  // A glyph without ink takes no room but is still stored below, so it is not rasterised again.
  if (bitmap.width > 0 && bitmap.height > 0) {
    glm::ivec2 at;
    while (!Place(placed.size, at)) {
      if (!Grow()) {
        filledUp_ = true;
        return nullptr;
      }
    }
    placed.texel = at;
    // Bitmap rows run from the top; the atlas's from the bottom.
    for (int row = 0; row < bitmap.height; ++row) {
      const std::uint8_t* from = bitmap.rows + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
      // A bitmap 10 high placed at y 30 puts its row 0 at y 39 and its row 9 at y 30.
      const int y = at.y + bitmap.height - 1 - row;
      std::copy_n(from, bitmap.width,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(y) * size_ + at.x);
    }
    MarkDirty(at.y, bitmap.height);
  }
  // Elements of an unordered_map keep their address when it rehashes, so the pointer holds until
  // Clear.
  return &glyphs_.emplace(key, placed).first->second;
}

void GlyphAtlas::CreateTexture() {
  if (texture_) return;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Differs from any real size, so the next Upload allocates storage instead of updating a part.
  textureSize_ = 0;
  MarkDirty(0, size_);
}

// The pixels stay in memory, so CreateTexture and Upload can bring the whole atlas back.
void GlyphAtlas::ReleaseTexture() {
  if (texture_) glDeleteTextures(1, &texture_);
  texture_ = 0;
  textureSize_ = 0;
}

void GlyphAtlas::Upload() {
  if (!texture_) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Rows are tightly packed single bytes; GL's default alignment of 4 would misread widths that
  // are not multiples of four.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (textureSize_ != size_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_, size_, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels_.data());
    textureSize_ = size_;
  } else if (dirtyEnd_ > dirtyBegin_) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyBegin_, size_, dirtyEnd_ - dirtyBegin_, GL_RED,
                    GL_UNSIGNED_BYTE,
                    pixels_.data() + static_cast<std::ptrdiff_t>(dirtyBegin_) * size_);
  }
  dirtyBegin_ = dirtyEnd_ = 0;
}

}  // namespace engine::sdl
