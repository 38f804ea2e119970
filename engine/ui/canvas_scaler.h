#pragma once
// Scales a root canvas with the screen: the layout is authored at `referenceResolution` and
// grows or shrinks with the screen, fitting its width (match 0), its height (match 1) or a
// blend. The blend is taken in log space, so that halving one side and doubling the other at
// match 0.5 leaves the scale at 1.

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  const glm::vec2& referenceResolution() const { return referenceResolution_; }
  // Sides below one pixel are refused; the resolution stays as it was.
  void SetReferenceResolution(glm::vec2 resolution);
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  // Clamped to 0..1.
  void SetMatchWidthOrHeight(float match);

  // Canvas units to screen pixels for a screen of that size in pixels.
  float ScaleFactorFor(glm::vec2 screenSize) const;

 private:
  glm::vec2 referenceResolution_{800.0f, 600.0f};
  float matchWidthOrHeight_ = 0.0f;
};

}  // namespace engine
