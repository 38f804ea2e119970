#pragma once
// Spins an object about its own axes, in degrees per second. While one spins, the window draws
// every frame (nothing else announces the motion).

#include "engine/scene/component.h"

class Rotater : public engine::Component {
 public:
  float rotSpeedX = 0;
  float rotSpeedY = 25;
  float rotSpeedz = 0;

  static bool AnySpinning() { return spinning() > 0; }

 protected:
  void OnEnable() override { ++spinning(); }
  void OnDisable() override { --spinning(); }
  void OnTick() override;

 private:
  // How many rotaters are enabled in the current World.
  static int& spinning();
};
