#pragma once
// The runtime with no window: tests and simulations drive the frame themselves at a fixed
// frame time.

#include "engine/scene/world.h"

namespace engine {

class HeadlessWorld : public World {
 public:
  static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

  explicit HeadlessWorld(float frameTime = kDefaultFrameTime);

  float frameTime() const { return frameTime_; }
  // One frame of `frameTime` seconds.
  void Step() { Tick(frameTime_); }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  // Frames of `frameTime` until at least `seconds` of unscaled time have passed.
  void RunFor(float seconds);

 private:
  float frameTime_;
};

}  // namespace engine
