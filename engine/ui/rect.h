#pragma once
// An axis-aligned rectangle in screen pixels (origin bottom-left, y up) or in a canvas's units.

#include <glm/glm.hpp>

namespace engine {

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  static Rect FromMinMax(glm::vec2 lo, glm::vec2 hi) {
    return {glm::min(lo, hi), glm::abs(hi - lo)};
  }

  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  // Edges count as inside, so a pointer on the seam of two touching buttons hits the top one.
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
           point.y <= min.y + size.y;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
