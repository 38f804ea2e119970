#pragma once
// The game clock. `time` is scaled game time in seconds since the world started; tasks,
// delayed calls and tweens all run on it. The world advances it once per frame.
//
// Each World keeps a clock of its own; the readings are those of the current World's clock
// (with no World, of a loose clock that stays at zero).

#include <cstdint>

namespace engine {

// One world's clock.
struct TimeState {
  double time = 0;
  double unscaledTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  std::uint64_t frameCount = 0;
};

class Time {
 public:
  static float time() { return static_cast<float>(clock_->time); }
  static double timeAsDouble() { return clock_->time; }
  static float deltaTime() { return clock_->deltaTime; }
  static float unscaledDeltaTime() { return clock_->unscaledDeltaTime; }
  static float unscaledTime() { return static_cast<float>(clock_->unscaledTime); }
  static std::uint64_t frameCount() { return clock_->frameCount; }
  static float timeScale() { return clock_->timeScale; }
  static void SetTimeScale(float scale) { clock_->timeScale = scale < 0 ? 0 : scale; }

  // Game-clock waits that land within this of their end count as over, so that a wait of
  // 0.5 s at 60 frames per second ends after 30 frames despite rounding in the clock.
  static constexpr double kDueEpsilon = 1e-5;

 private:
  friend class World;
  // Puts the current clock back to its start.
  static void Reset();
  static void Advance(float unscaledSeconds);
  // The clock read from now on (nullptr: the loose one).
  static void Use(TimeState* clock) { clock_ = clock ? clock : &loose_; }

  static inline TimeState loose_;
  static inline TimeState* clock_ = &loose_;
};

}  // namespace engine
