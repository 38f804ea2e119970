/*
 * Chooses a size for a window that has no stored placement, and moves placements in and out of the
 * preference store. Load() checks what it reads: a size out of range yields no placement, while a
 * position out of range is dropped and the size kept. Save() writes the keys Load() reads, then
 * flushes.
 */
#include "engine/backend/sdl/window_placement.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/preference_store.h"

namespace engine::sdl {
namespace {

// Points off the display are refused by the window system anyway; this only keeps nonsense
// (a damaged store) out of the arithmetic.
constexpr int kLargestCoordinate = 1 << 15;

// The tighter side of the box sets the scale, and rounding down keeps both sides inside it.
glm::ivec2 FitAspect(glm::vec2 box, glm::vec2 aspect) {
  const float scale = std::min(box.x / aspect.x, box.y / aspect.y);
  return {static_cast<int>(std::floor(aspect.x * scale)),
          static_cast<int>(std::floor(aspect.y * scale))};
}

}  // namespace

glm::ivec2 WindowPlacement::FirstSize(glm::ivec2 usable) {
  const glm::vec2 box = glm::vec2(glm::max(usable, kMinimumSize)) * kDisplayShare;
  const glm::ivec2 portrait = FitAspect(box, {9, 16});
  if (portrait.y >= kMinimumPortraitHeight) return portrait;
  // Wide shapes can fall below the minimum: 100x100 is raised to 240x240, whose share is about
  // 216x216, and 16:9 in that is only 216x121.
  return glm::max(FitAspect(box, {16, 9}), kMinimumSize);
}

std::optional<WindowPlacement> WindowPlacement::Load() {
  const int width = PreferenceStore::GetInt(kWidthKey, 0);
  const int height = PreferenceStore::GetInt(kHeightKey, 0);
  if (width < kMinimumSize.x || height < kMinimumSize.y || width > kLargestCoordinate ||
      height > kLargestCoordinate)
    return std::nullopt;
  WindowPlacement placement;
  placement.size = {width, height};
  // Half a position is no position, so both keys must be there. Negative coordinates pass.
  if (PreferenceStore::HasKey(kXKey) && PreferenceStore::HasKey(kYKey)) {
    const glm::ivec2 position{PreferenceStore::GetInt(kXKey), PreferenceStore::GetInt(kYKey)};
    if (std::abs(position.x) < kLargestCoordinate && std::abs(position.y) < kLargestCoordinate)
      placement.position = position;
  }
  placement.fullscreen = PreferenceStore::GetInt(kFullscreenKey, 0) != 0;
  return placement;
}

void WindowPlacement::Save() const {
  PreferenceStore::SetInt(kWidthKey, size.x);
  PreferenceStore::SetInt(kHeightKey, size.y);
  if (position) {
    PreferenceStore::SetInt(kXKey, position->x);
    PreferenceStore::SetInt(kYKey, position->y);
  }
  PreferenceStore::SetInt(kFullscreenKey, fullscreen ? 1 : 0);
  PreferenceStore::Flush();
}

}  // namespace engine::sdl
