#pragma once
// Input made by a program (the scripted mode) instead of a hand: each call puts the event a
// real mouse, wheel or key would make into SDL's queue, so that it takes the player's whole
// path from there (translation, pointer routing, gestures).

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/input/pointer_input.h"

namespace engine::sdl {

class InputTranslator;

enum class SyntheticKey { Escape, F11, Left, Right, Return, KeypadEnter, Space, Tab, ShiftTab };

class SyntheticInput {
 public:
  SyntheticInput(const InputTranslator& translator, std::uint32_t windowId)
      : translator_(translator), windowId_(windowId) {}

  // The mouse at a drawable pixel (origin bottom-left).
  bool Pointer(PointerAction action, glm::vec2 drawablePixel) const;
  bool Wheel(float notches) const;
  bool Key(SyntheticKey key) const;
  // The window's close button.
  bool Close() const;

 private:
  const InputTranslator& translator_;
  std::uint32_t windowId_;
};

}  // namespace engine::sdl
