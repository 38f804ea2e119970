/*
 * Resets and advances the game clock, keeping scaled and unscaled time side by side.
 */
#include "engine/time/game_time.h"

namespace engine {

void Time::Reset() {
  time_ = 0;
  unscaledTime_ = 0;
  deltaTime_ = 0;
  unscaledDeltaTime_ = 0;
  timeScale_ = 1;
  frameCount_ = 0;
}

void Time::Advance(float unscaledSeconds) {
  // Negative frames count as zero, so neither clock runs backwards.
  if (unscaledSeconds < 0) unscaledSeconds = 0;
  unscaledDeltaTime_ = unscaledSeconds;
  deltaTime_ = unscaledSeconds * timeScale_;
  unscaledTime_ += unscaledSeconds;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace engine
