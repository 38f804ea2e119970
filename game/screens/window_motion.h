#pragma once
// A window's entrance, and its fit: the card grows from slightly small with a little overshoot
// while the window fades in, a quarter of a second in all; and it shrinks as a whole whenever
// the window is too small for it, so that nothing of it is ever cut off.

#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
}

class WindowMotion : public engine::Component {
 public:
  static constexpr float kDuration = 0.25f;
  static constexpr float kFadeDuration = 0.18f;
  static constexpr float kStartScale = 0.9f;
  // Kept clear round the card, in canvas units.
  static constexpr float kMargin = 24;

  // The window's interaction group, whose alpha fades the whole window.
  engine::CanvasGroup* group = nullptr;

  // The card's scale at rest: 1, or less when the window cannot hold it.
  float FitScale() const;

 protected:
  void OnEnable() override;
  void OnTick() override;

 private:
  float fitted_ = 1;
  bool entering_ = false;
};
