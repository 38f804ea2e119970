/*
 * Scales each speed by the frame's time, so 25 degrees per second over 0.1 seconds turns 2.5
 * degrees, whatever the frame rate.
 */
#include "game/screens/rotater.h"

#include <glm/glm.hpp>

#include "engine/core/runtime.h"
#include "engine/scene/transform.h"
#include "engine/time/game_time.h"

namespace {

struct SpinningCount {
  int enabled = 0;
};

}  // namespace

int& Rotater::spinning() {
  return engine::Runtime::Current().Get<SpinningCount>().enabled;
}

void Rotater::OnTick() {
  const float t = engine::Time::deltaTime();
  transform().Rotate(glm::vec3(rotSpeedX * t, rotSpeedY * t, rotSpeedz * t), engine::Space::Self);
}
