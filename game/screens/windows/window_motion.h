#pragma once
// A window's entrance, its exit, and its fit: the card grows from slightly small with a little
// overshoot while the window fades in, a quarter of a second in all; it leaves faster, drawing
// back and fading out; and it shrinks as a whole whenever the window is too small for it, so
// that nothing of it is ever cut off.

#include <functional>

#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
}

class WindowMotion : public engine::Component {
 public:
  static constexpr float kDuration = 0.25f;
  static constexpr float kFadeDuration = 0.18f;
  static constexpr float kStartScale = 0.9f;
  static constexpr float kCloseDuration = 0.15f;
  // Kept clear round the card, in canvas units.
  static constexpr float kMargin = 24;

  // The window's interaction group, whose alpha fades the whole window.
  engine::CanvasGroup* group = nullptr;

  // The card's scale at rest: 1, or less when the window cannot hold it.
  float FitScale() const;

  // Plays the exit; `closed` runs at its end (and hides the window). While it plays, the window
  // is on its way out: whoever shows it again calls Reopen.
  void Close(std::function<void()> closed);
  bool closing() const { return closing_; }
  // Stops an exit half-way and plays the entrance again from there.
  void Reopen();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTick() override;

 private:
  void Enter(bool fromWhereItStands);

  float fitted_ = 1;
  bool entering_ = false;
  bool closing_ = false;
  std::function<void()> closed_;
};
