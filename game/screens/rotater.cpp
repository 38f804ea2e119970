/*
 * Scales each speed by the frame time: 25 on y turns 0.4 degrees in a 0.016-second frame.
 */
#include "game/screens/rotater.h"

#include <glm/glm.hpp>

#include "engine/scene/transform.h"
#include "engine/time/game_time.h"

void Rotater::OnTick() {
  const float t = engine::Time::deltaTime();
  transform().Rotate(glm::vec3(rotSpeedX * t, rotSpeedY * t, rotSpeedz * t), engine::Space::Self);
}
