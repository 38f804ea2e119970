/*
 * Turns a screen size into a scale factor; the setters keep the reference sides at 1 or more, so
 * the divisions have no zero divisor.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::SetReferenceResolution(glm::vec2 resolution) {
  // Negated so that NaN is refused too.
  if (!(resolution.x >= 1.0f && resolution.y >= 1.0f)) return;
  referenceResolution_ = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  matchWidthOrHeight_ = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screenSize) const {
  if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return 1.0f;
  const float widthLog = std::log2(screenSize.x / referenceResolution_.x);
  const float heightLog = std::log2(screenSize.y / referenceResolution_.y);
  // Reference 800x600, screen 1600x600, match 0.5: logs 1 and 0 blend to 0.5, giving about 1.41.
  return std::exp2(widthLog + (heightLog - widthLog) * matchWidthOrHeight_);
}

}  // namespace engine
