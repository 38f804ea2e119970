#pragma once
// Polling the pointer, for code that asks rather than listens. Button 0 is the mouse's
// primary button or the first finger.

#include <glm/glm.hpp>

#include "engine/input/pointer_input.h"

namespace engine {

class Input {
 public:
  static glm::vec2 mousePosition() { return PointerInput::Position(0); }
  static bool GetMouseButton(int button) { return PointerInput::IsHeld(button); }
  static bool GetMouseButtonDown(int button) { return PointerInput::WasPressedThisFrame(button); }
  static bool GetMouseButtonUp(int button) { return PointerInput::WasReleasedThisFrame(button); }
};

}  // namespace engine
