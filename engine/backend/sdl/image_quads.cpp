/*
 * Cuts one interface image into quads and appends them to a UiBatch. AddImageQuads drops empty
 * rectangles and picks the shape: a shortened box or a fan of triangles for a filled image, up to
 * nine boxes for a picture with a border, otherwise one box. The fill is tested first, so a
 * radial, horizontal or vertical fill ignores the border. AddNineSlice takes the border as it
 * comes, so one too large for its rectangle has to pass through FitBorder beforehand.
 */
#include "engine/backend/sdl/image_quads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/backend/sdl/ui_batch.h"

namespace engine::sdl {
namespace {

void AddQuad(UiBatch& batch, const ImageQuads& image, const std::array<glm::vec2, 4>& positions) {
  UiVertex* v =
      batch.AddQuad(image.picture ? UiQuadKind::Picture : UiQuadKind::Plain, image.picture);
  const glm::vec2 size = glm::max(image.rect.size, glm::vec2(1e-6f));
  for (int i = 0; i < 4; ++i) {
    v[i].position = positions[i];
    // Corners map into the sprite's region in proportion to where they sit in the rectangle,
    // which also holds for the cut corners of a fill.
    v[i].uv = image.uv.min + (positions[i] - image.rect.min) / size * image.uv.size;
    v[i].color = image.color;
    v[i].glyph = image.picture ? 0 : 255;
    v[i].grey = image.grey ? 255 : 0;
  }
}

void AddBox(UiBatch& batch, const ImageQuads& image, glm::vec2 lo, glm::vec2 hi) {
  if (hi.x <= lo.x || hi.y <= lo.y) return;
  AddQuad(batch, image, {lo, glm::vec2(hi.x, lo.y), hi, glm::vec2(lo.x, hi.y)});
}

void AddNineSlice(UiBatch& batch, const ImageQuads& image) {
  const Rect& r = image.rect;
  const glm::vec4& b = image.border;
  const glm::vec4& bu = image.borderUv;
  // Four cut lines an axis: x from 10 to 110 with borders 20 and 30 gives 10, 30, 80, 110. The uv
  // lines are cut by borderUv instead, so the corners keep their size while the middle stretches.
  const float xs[4] = {r.min.x, r.min.x + b.x, r.max().x - b.z, r.max().x};
  const float ys[4] = {r.min.y, r.min.y + b.y, r.max().y - b.w, r.max().y};
  const float us[4] = {image.uv.min.x, image.uv.min.x + bu.x, image.uv.max().x - bu.z,
                       image.uv.max().x};
  const float vs[4] = {image.uv.min.y, image.uv.min.y + bu.y, image.uv.max().y - bu.w,
                       image.uv.max().y};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Skips cells without area, such as the left column when the left border is 0.
      if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
      UiVertex* v =
          batch.AddQuad(image.picture ? UiQuadKind::Picture : UiQuadKind::Plain, image.picture);
      const int cx[4] = {column, column + 1, column + 1, column};
      const int cy[4] = {row, row, row + 1, row + 1};
      for (int i = 0; i < 4; ++i) {
        v[i].position = glm::vec2(xs[cx[i]], ys[cy[i]]);
        v[i].uv = glm::vec2(us[cx[i]], vs[cy[i]]);
        v[i].color = image.color;
        v[i].glyph = image.picture ? 0 : 255;
        v[i].grey = image.grey ? 255 : 0;
      }
    }
  }
}

// Clockwise from twelve o'clock, as a clock hand sweeps: a timer ring empties the same way.
void AddRadial(UiBatch& batch, const ImageQuads& image) {
  constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
  const glm::vec2 centre = image.rect.center();
  const glm::vec2 half = image.rect.size * 0.5f;
  const float sweep = image.fillAmount * kTurn;
  // The ray leaves the rectangle at the nearer of its two edge distances. With half sizes 100 and
  // 50, angle 0 points up and stops after 50; a quarter turn points right and stops after 100.
  // Infinity rules out an edge the ray runs alongside.
  const auto boundaryAt = [&](float angle) {
    const glm::vec2 direction(std::sin(angle), std::cos(angle));
    const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : INFINITY;
    const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : INFINITY;
    return centre + direction * std::min(tx, ty);
  };
  // Between two neighbouring corners the boundary is one straight edge, so a triangle from the
  // centre covers each piece of the sweep exactly.
  const float corner = std::atan2(half.x, half.y);
  // For a square the stops are 45, 135, 225, 315 and 360 degrees. A sweep of 180 then gives three
  // pieces, ending at 45, 135 and 180.
  const float stops[5] = {corner, std::numbers::pi_v<float> - corner,
                          std::numbers::pi_v<float> + corner, kTurn - corner, kTurn};
  float from = 0.0f;
  for (const float stop : stops) {
    if (sweep <= from) break;
    const float to = std::min(stop, sweep);
    const glm::vec2 a = boundaryAt(from);
    const glm::vec2 b = boundaryAt(to);
    // A quad needs four corners, so the triangle repeats its last one and the other half has no
    // area.
    AddQuad(batch, image, {centre, a, b, b});
    from = stop;
  }
}

}  // namespace

// Left 30 and right 10 in a width of 20 are both halved, to 15 and 5. The tests for a positive sum
// keep a zero out of the division.
glm::vec4 FitBorder(const glm::vec4& border, glm::vec2 size) {
  glm::vec4 fitted = border;
  const float across = border.x + border.z;
  const float up = border.y + border.w;
  if (across > size.x && across > 0.0f) {
    fitted.x *= size.x / across;
    fitted.z *= size.x / across;
  }
  if (up > size.y && up > 0.0f) {
    fitted.y *= size.y / up;
    fitted.w *= size.y / up;
  }
  return fitted;
}

void AddImageQuads(UiBatch& batch, const ImageQuads& image) {
  const Rect& r = image.rect;
  if (r.size.x <= 0.0f || r.size.y <= 0.0f) return;
  if (image.type == ImageType::Filled) {
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    switch (image.fillMethod) {
      case FillMethod::Horizontal:
        // AddQuad takes uv from position, so a half fill shows the left half of the picture, not
        // all of it squeezed.
        AddBox(batch, image, r.min, glm::vec2(r.min.x + r.size.x * amount, r.max().y));
        return;
      case FillMethod::Vertical:
        AddBox(batch, image, r.min, glm::vec2(r.max().x, r.min.y + r.size.y * amount));
        return;
      case FillMethod::Radial360:
        if (amount >= 1.0f)
          AddBox(batch, image, r.min, r.max());
        else
          AddRadial(batch, image);
        return;
    }
  }
  if (image.picture && image.border != glm::vec4(0.0f)) {
    AddNineSlice(batch, image);
    return;
  }
  AddBox(batch, image, r.min, r.max());
}

}  // namespace engine::sdl
