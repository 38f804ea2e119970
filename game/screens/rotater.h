#pragma once
// Spins an object about its own axes, in degrees per second.

#include "engine/scene/component.h"

class Rotater : public engine::Component {
 public:
  float rotSpeedX = 0;
  float rotSpeedY = 25;
  float rotSpeedz = 0;

 protected:
  void OnTick() override;
};
