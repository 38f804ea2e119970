/*
 * Steps the current clock by one frame, keeping scaled and unscaled totals side by side.
 */
#include "engine/time/game_time.h"

namespace engine {

// Also returns the time scale to 1.
void Time::Reset() {
  *clock_ = TimeState{};
}

void Time::Advance(float unscaledSeconds) {
  // A negative step becomes zero, yet the frame still counts.
  if (unscaledSeconds < 0) unscaledSeconds = 0;
  TimeState& clock = *clock_;
  clock.unscaledDeltaTime = unscaledSeconds;
  clock.deltaTime = unscaledSeconds * clock.timeScale;
  clock.unscaledTime += unscaledSeconds;
  clock.time += clock.deltaTime;
  ++clock.frameCount;
}

}  // namespace engine
