/*
 * Each tick advances two phases and places the object at its recorded start plus a sine offset
 * along world up and right.
 */
#include "game/screens/hover.h"

#include <cmath>

#include "engine/scene/transform.h"
#include "engine/time/game_time.h"

namespace {

constexpr float kFullTurn = 360.0f;
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kWorldRight{1.0f, 0.0f, 0.0f};

// Brings a phase into one turn: 370 becomes 10, and -10, whose remainder stays negative, becomes
// 350.
float WrapPhase(float phase) {
  const float wrapped = std::fmod(phase, kFullTurn);
  return wrapped < 0 ? wrapped + kFullTurn : wrapped;
}

}  // namespace

void Hover::OnCreate() {
  if (disableOnAwake) SetEnabled(false);
  startPos = transform().position();
}

void Hover::OnTick() {
  const float t = engine::Time::deltaTime();
  v = WrapPhase(v + verticalSpeed * t);
  h = WrapPhase(h + horizontalSpeed * t);
  // Computed from startPos, so offsets never accumulate.
  transform().SetPosition(startPos + kWorldUp * (height * std::sin(v)) +
                          kWorldRight * (width * std::sin(h)));
}
