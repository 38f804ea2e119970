#pragma once
// Bobs an object up and down and sways it sideways about where it started.

#include <glm/glm.hpp>

#include "engine/scene/component.h"

class Hover : public engine::Component {
 public:
  float height = 0.25f;
  float verticalSpeed = 1;
  float width = 0.1f;
  float horizontalSpeed = 5;
  // Left switched off until something switches it on.
  bool disableOnAwake = false;
  glm::vec3 startPos{0.0f};
  // The vertical and horizontal phases. They wrap at 360 although the sine reads them as
  // radians, so the motion jumps slightly at each wrap.
  float v = 0;
  float h = 0;

 protected:
  void OnCreate() override;
  void OnTick() override;
};
