#include "engine/backend/headless/headless_world.h"

#include <cmath>

namespace engine {

HeadlessWorld::HeadlessWorld(float frameTime) : frameTime_(frameTime) {}

void HeadlessWorld::RunFor(float seconds) {
  // Rounded so that RunFor(0.5f) at 60 fps is exactly 30 frames despite float steps.
  const int frames = static_cast<int>(std::ceil(seconds / frameTime_ - 1e-4f));
  Steps(frames);
}

}  // namespace engine
