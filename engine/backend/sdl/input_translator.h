#pragma once
// Turns SDL's input events into the runtime's: the mouse and touch fingers become pointer events
// on the same path the headless tests drive (PointerInput), in drawable pixels from the
// bottom-left; the wheel and a two-finger pinch become zoom steps; Escape (and a phone's back
// key) is the back action; Return, keypad Enter and Space confirm; Tab and Shift+Tab step the
// focus; the left and right arrow keys are sideways steps; F11 asks for fullscreen; the window's
// close button asks to quit. What the zoom, back, confirm, focus, step and close requests mean
// is for the game to say.
//
// Pointer ids: the mouse and the first finger are 0, further fingers the next free ids. While
// two fingers pinch, neither moves the pointer, so a pinch does not also turn what lies under
// it: the second finger never reaches the runtime, and the first stays where it was until its
// release ends its press.

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/input/pointer_input.h"

union SDL_Event;

namespace engine::sdl {

class InputTranslator {
 public:
  // One notch of a mouse wheel, as a share of the zoom range.
  static constexpr float kWheelStep = 0.05f;
  // A pinch that changes the fingers' distance by the drawable's diagonal zooms this much.
  static constexpr float kPinchGain = 1.5f;

  // Wheel notches and pinches: positive is nearer.
  Event<InputTranslator, float> onZoom;
  Event<InputTranslator> onBack;
  Event<InputTranslator> onConfirm;
  // Tab (+1) and Shift+Tab (-1).
  Event<InputTranslator, int> onFocusStep;
  // The left (-1) and right (+1) arrow keys.
  Event<InputTranslator, int> onStepSideways;
  Event<InputTranslator> onToggleFullscreen;
  // The window's close button: the player asks to leave.
  Event<InputTranslator> onCloseRequested;
  // The system ends the program (a signal, a logout): no question can wait for an answer.
  Event<InputTranslator> onQuitRequested;

  // What the input asks for, as Handle reads it from the device's events; scripts and tests
  // ask the same way.
  void Zoom(float amount) { onZoom.Raise(amount); }
  void Back() { onBack.Raise(); }
  void Confirm() { onConfirm.Raise(); }
  void StepFocus(int direction) { onFocusStep.Raise(direction); }
  void StepSideways(int direction) { onStepSideways.Raise(direction); }
  void ToggleFullscreen() { onToggleFullscreen.Raise(); }
  void RequestClose() { onCloseRequested.Raise(); }
  void RequestQuit() { onQuitRequested.Raise(); }

  // Window points and drawable pixels, to place pointer positions; kept current on resize.
  void SetViewport(glm::ivec2 windowSize, glm::ivec2 drawableSize);

  // The mouse id SyntheticInput's events carry.
  static constexpr std::uint32_t kSyntheticMouse = 0x4C554Du;
  // Hears only SyntheticInput's mouse: a scripted run's hand is the only one, whatever the
  // display's own pointer does (windows opening under it on a display shared by tests move it
  // in and out of this one).
  void HearOnlySyntheticMouse(bool value) { onlySynthetic_ = value; }

  // True when the event was input (and was handled here).
  bool Handle(const SDL_Event& event);

  // Where a drawable pixel lies in window points: what a pushed mouse event must carry to land
  // there (scripts play through the same events).
  glm::ivec2 ToWindowPoint(glm::vec2 drawablePixel) const;
  glm::vec2 FromWindowPoint(glm::vec2 windowPoint) const;

 private:
  struct Finger {
    bool down = false;
    std::int64_t id = 0;
    glm::vec2 position{0.0f};
    bool forwarded = false;  // its press reached the runtime
    bool still = false;      // its moves no longer do
  };

  void FingerDown(std::int64_t id, glm::vec2 position);
  void FingerMove(std::int64_t id, glm::vec2 position);
  void FingerUp(std::int64_t id, glm::vec2 position);
  int SlotOf(std::int64_t id) const;

  // The left button as the events read so far have it: their press may not have reached the
  // runtime yet, so PointerInput cannot say.
  bool mouseHeld_ = false;
  bool onlySynthetic_ = false;
  float PinchDistance() const;

  glm::vec2 windowSize_{1.0f};
  glm::vec2 drawableSize_{1.0f};
  std::array<Finger, PointerInput::kMaxPointers> fingers_{};
  bool pinching_ = false;
  float pinchDistance_ = 0.0f;
};

}  // namespace engine::sdl
