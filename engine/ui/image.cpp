#include "engine/ui/image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
  // A timer drained past zero must draw an empty bar, not a reversed one.
  fillAmount_ = amount == amount ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

}  // namespace engine
