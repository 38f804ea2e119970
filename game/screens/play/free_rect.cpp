#include "game/screens/play/free_rect.h"

#include <algorithm>
#include <cstddef>

namespace {

// Differences below this, in pixels, are no reason to prefer one rectangle to another.
constexpr float kSlack = 0.5f;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

bool HasArea(const engine::Rect& r) {
  return r.size.x > 0 && r.size.y > 0;
}

// Where a free rectangle's edges may stand: on the screen's edge (index -1) or against a part.
struct Edges {
  const engine::Rect& screen;
  std::span<const engine::Rect> parts;

  const engine::Rect& Part(std::ptrdiff_t i) const { return parts[static_cast<std::size_t>(i)]; }
  float Left(std::ptrdiff_t i) const {
    return i < 0 ? screen.min.x : std::max(screen.min.x, Part(i).max().x);
  }
  float Right(std::ptrdiff_t i) const {
    return i < 0 ? screen.max().x : std::min(screen.max().x, Part(i).min.x);
  }
  float Bottom(std::ptrdiff_t i) const {
    return i < 0 ? screen.min.y : std::max(screen.min.y, Part(i).max().y);
  }
  float Top(std::ptrdiff_t i) const {
    return i < 0 ? screen.max().y : std::min(screen.max().y, Part(i).min.y);
  }
};

bool ClearOfParts(const engine::Rect& candidate, std::span<const engine::Rect> parts) {
  return std::none_of(parts.begin(), parts.end(), [&](const engine::Rect& part) {
    return HasArea(part) && Overlap(candidate, part);
  });
}

bool Better(const engine::Rect& a, const engine::Rect& b) {
  const float narrowA = std::min(a.size.x, a.size.y);
  const float narrowB = std::min(b.size.x, b.size.y);
  if (narrowA > narrowB + kSlack) return true;
  if (narrowA < narrowB - kSlack) return false;
  return a.size.x * a.size.y > b.size.x * b.size.y + kSlack * std::max(a.size.x, a.size.y);
}

}  // namespace

engine::Rect LargestFreeRect(const engine::Rect& screen, std::span<const engine::Rect> parts) {
  // The best rectangle leans on a part or on the screen at each of its sides, so trying every
  // such set of four edges finds it; the display has a handful of parts.
  const Edges edges{screen, parts};
  const auto count = static_cast<std::ptrdiff_t>(parts.size());
  engine::Rect best;
  bool found = false;
  for (std::ptrdiff_t left = -1; left < count; ++left) {
    const float x0 = edges.Left(left);
    for (std::ptrdiff_t right = -1; right < count; ++right) {
      const float x1 = edges.Right(right);
      if (!(x1 > x0)) continue;
      for (std::ptrdiff_t bottom = -1; bottom < count; ++bottom) {
        const float y0 = edges.Bottom(bottom);
        for (std::ptrdiff_t top = -1; top < count; ++top) {
          const float y1 = edges.Top(top);
          if (!(y1 > y0)) continue;
          const engine::Rect candidate{glm::vec2(x0, y0), glm::vec2(x1 - x0, y1 - y0)};
          if ((!found || Better(candidate, best)) && ClearOfParts(candidate, parts)) {
            best = candidate;
            found = true;
          }
        }
      }
    }
  }
  return found ? best : screen;
}
