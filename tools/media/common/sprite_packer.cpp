/*
 * Packs sprites into one sheet of fixed width and reports where each one went. Sprites are placed
 * from tallest to shortest along a skyline that records how far down every column is taken.
 * Placement comes first and drawing second, because the sheet's height is known only once the last
 * sprite has its spot. Each sprite occupies a cell with an extruded border on every side, and
 * those cells later serve as the islands that keep colours apart in the texture.
 */
#include "tools/media/common/sprite_packer.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <utility>

namespace media {
namespace {

// Values of 1 or less give 1; 100 gives 128, and 128 stays 128.
int NextPowerOfTwo(int value) {
  int power = 1;
  while (power < value) power *= 2;
  return power;
}

// Copies `image` into `sheet` at (x, y) and repeats its outermost pixels `extrusion` times
// outwards on every side, corners included.
void PlaceExtruded(Image& sheet, const Image& image, int x, int y, int extrusion) {
  for (int sy = -extrusion; sy < image.height() + extrusion; ++sy) {
    for (int sx = -extrusion; sx < image.width() + extrusion; ++sx) {
      // Clamping maps a position in the border to the nearest edge pixel, and a corner position to
      // the corner pixel. With an extrusion above zero the image must have at least one pixel,
      // since the upper bound may not fall below 0.
      const int cx = std::clamp(sx, 0, image.width() - 1);
      const int cy = std::clamp(sy, 0, image.height() - 1);
      sheet.at(x + sx, y + sy) = image.at(cx, cy);
    }
  }
}

}  // namespace

// The packed outline from above: for each run of columns, how far down the sheet is taken.
class Skyline {
 public:
  // An empty sheet is one run over the full width, with nothing taken.
  explicit Skyline(int width) : runs_{{0, width, 0}} {}

  // The top-left corner for a cell of this size: the one that leaves it highest on the sheet,
  // the leftmost of those. nullopt when it is wider than the sheet.
  std::optional<std::pair<int, int>> Find(int width) const {
    std::optional<std::pair<int, int>> best;
    // Only the starts of runs are tried as left edges. They increase in x, so once one cell would
    // pass the right edge all later ones would too.
    for (std::size_t i = 0; i < runs_.size(); ++i) {
      const int x = runs_[i].x;
      if (x + width > runs_.back().x + runs_.back().width) break;
      // The cell has to clear the lowest-reaching run it spans, so the largest `top` counts.
      int top = 0;
      for (std::size_t j = i; j < runs_.size() && runs_[j].x < x + width; ++j)
        top = std::max(top, runs_[j].top);
      // The strict comparison keeps the leftmost of equally high places.
      if (!best || top < best->second) best = {x, top};
    }
    return best;
  }

  // `x` must be the start of a run, as Find returns it. On a sheet 100 wide, taking 30 columns
  // down to 20 leaves runs of 30 at 20 and 70 at 0. Taking the next 40 down to 20 as well merges
  // into 70 at 20 and 30 at 0. Gaps above the new cell are not used again.
  void Take(int x, int width, int bottom) {
    std::vector<Run> next;
    for (const Run& run : runs_) {
      const int end = run.x + run.width;
      if (end <= x || run.x >= x + width) {
        next.push_back(run);
        continue;
      }
      if (run.x < x) next.push_back({run.x, x - run.x, run.top});
      if (run.x <= x) next.push_back({x, width, bottom});
      // What sticks out to the right of the cell keeps its old height.
      if (end > x + width) next.push_back({x + width, end - x - width, run.top});
    }
    // Neighbouring runs at one height are one run.
    runs_.clear();
    for (const Run& run : next) {
      if (!runs_.empty() && runs_.back().top == run.top)
        runs_.back().width += run.width;
      else
        runs_.push_back(run);
    }
  }

 private:
  struct Run {
    int x;
    int width;
    int top;
  };
  // Ordered by x without gaps or overlaps, and together covering the sheet's full width; Find
  // relies on this for its edge test.
  std::vector<Run> runs_;
};

PackedSheet PackSprites(const std::vector<SpriteArt>& sprites, int width, int extrusion) {
  std::vector<std::size_t> order(sprites.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const Image& ia = sprites[a].image;
    const Image& ib = sprites[b].image;
    // Taller sprites go first, then wider ones. The name settles ties, so the layout does not
    // depend on the input order as long as names differ.
    if (ia.height() != ib.height()) return ia.height() > ib.height();
    if (ia.width() != ib.width()) return ia.width() > ib.width();
    return sprites[a].name < sprites[b].name;
  });

  PackedSheet sheet;
  // Sized in advance because results are written at the input index, not in packing order.
  sheet.sprites.resize(sprites.size());
  sheet.extrusion = extrusion;
  Skyline skyline(width);
  int used = 0;
  for (const std::size_t i : order) {
    const SpriteArt& art = sprites[i];
    const int cellWidth = art.image.width() + extrusion * 2;
    const int cellHeight = art.image.height() + extrusion * 2;
    const auto corner = skyline.Find(cellWidth);
    if (!corner) throw std::invalid_argument("the sprite " + art.name + " is wider than the sheet");
    const auto [x, y] = *corner;
    skyline.Take(x, cellWidth, y + cellHeight);
    used = std::max(used, y + cellHeight);
    // The recorded position is that of the sprite itself, inside its border. A 30 by 20 sprite
    // with extrusion 2 takes a 34 by 24 cell; in the corner (0, 0) it is recorded at (2, 2), and
    // Cells turns that back into the full cell.
    sheet.sprites[i] = {art.name,          x + extrusion,      y + extrusion,
                        art.image.width(), art.image.height(), art.border};
  }

  sheet.picture = Image(width, NextPowerOfTwo(used));
  for (std::size_t i = 0; i < sprites.size(); ++i)
    PlaceExtruded(sheet.picture, sprites[i].image, sheet.sprites[i].x, sheet.sprites[i].y,
                  extrusion);
  return sheet;
}

std::vector<PixelBounds> PackedSheet::Cells() const {
  std::vector<PixelBounds> cells;
  cells.reserve(sprites.size());
  for (const PlacedSprite& s : sprites)
    cells.push_back(
        {s.x - extrusion, s.y - extrusion, s.width + extrusion * 2, s.height + extrusion * 2});
  return cells;
}

// Passing the cells as islands fills clear pixels within a cell from that cell's own sprite,
// border included.
engine::Texture PackedSheet::ToTexture(std::string name) const {
  const std::vector<PixelBounds> cells = Cells();
  return media::ToTexture(picture, std::move(name), cells);
}

}  // namespace media
