#pragma once
// What the window's input and drawing mean for this game: the wheel and pinch move the zoom
// slider as a held slider would, unless a window covers the block; the back, confirm and focus
// keys go to the screens (ScreenKeys: the screen on top answers); the arrow keys turn the
// compendium's pages; the window's close button asks the exit
// question like the exit button, or leaves when no such window exists; the selected cube
// glows; the background follows the screen; a game in play is drawn when what it shows changes
// (a move, a clock's digits, a bar draining), not while the player only looks.

#include "engine/core/event.h"

namespace engine::sdl {
class WindowRuntime;
}

class GameWindow {
 public:
  // A wheel turn holds the slider this long after its last notch, then lets go (and the
  // position is remembered, as when a finger lets go).
  static constexpr float kWheelRelease = 0.4f;

  explicit GameWindow(engine::sdl::WindowRuntime& runtime);

  // Once a frame before the World ticks.
  void BeforeTick();
  // Once a frame after the World ticked (the runtime calls it): the selection and background.
  void AfterTick();
  // In how many seconds what the game shows next changes by itself (a game in play, a spinning
  // reward).
  static float SecondsUntilViewChanges();

  void Back();
  void CloseRequested();
  void Zoom(float step);
  static void StepSideways(int direction);

 private:
  void ReleaseWheelHold();

  engine::sdl::WindowRuntime& runtime_;
  engine::Subscription back_, confirm_, focus_, close_, quit_, zoom_, steps_;
  bool wheelHolds_ = false;
  float lastWheel_ = 0.0f;
};
