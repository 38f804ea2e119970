#pragma once
// What the keys mean to the screens. They speak to the screen on top: the shown window drawn
// above the others, else the current state's own screen, and to nothing while a state change
// is on its way (the screen the player sees is about to go).
//
// - Back (Escape, a phone's back key) gives that screen's own answer (GameUI::Back).
// - Confirm (Return, keypad Enter, Space) presses the focused control, or the screen's default
//   one when no control has the focus, as a click would.
// - MoveFocus (Tab forwards, Shift+Tab backwards) moves the focus among the screen's buttons
//   and switches that take input now, in the order they are laid out, and rings the focused one.
//   Showing or hiding any screen drops the focus, so a ring never outlives the screen it was on.
//
// The window's input forwards its keys here, and the headless tests press them here.

#include "engine/scene/object.h"

namespace engine {
class Selectable;
}
class GameUI;

class ScreenKeys {
 public:
  // How far the focus ring stands out round its control, in canvas units, and how many lines
  // (1.5 units apart) make it.
  static constexpr float kRingOutset = 8;
  static constexpr int kRingLines = 3;

  static void Back();
  static void Confirm();
  // +1 to the next control, -1 to the one before; the ends wrap round.
  static void MoveFocus(int step);

  static GameUI* ScreenOnTop();
  // The focused control (a button or a switch) while it is on the screen on top and takes
  // input, else nullptr.
  static engine::Selectable* Focused();
  static void DropFocus();

 private:
  static void Focus(engine::Selectable* control);

  // The focused control, kept for the current World. Its ring is a child of its own, so that it
  // moves, scales and hides with the control and draws over it.
  static engine::Ref<engine::Selectable>& focused();
};
