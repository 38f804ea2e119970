#pragma once
// The game clock. `time` is scaled game time in seconds since the world started; tasks,
// delayed calls and tweens all run on it. The world advances it once per frame.

#include <cstdint>

namespace engine {

class Time {
 public:
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float deltaTime() { return deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static std::uint64_t frameCount() { return frameCount_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // Game-clock waits that land within this of their end count as over, so that a wait of
  // 0.5 s at 60 frames per second ends after 30 frames despite rounding in the clock.
  static constexpr double kDueEpsilon = 1e-5;

 private:
  friend class World;
  static void Reset();
  static void Advance(float unscaledSeconds);

  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float timeScale_ = 1;
  static inline std::uint64_t frameCount_ = 0;
};

}  // namespace engine
