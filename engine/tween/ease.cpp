/*
 * Turns a tween's linear progress into eased progress, pinning both ends to exactly 0 and 1 before
 * choosing a curve.
 */
#include "engine/tween/ease.h"

namespace engine {
namespace {

constexpr float kBackOvershoot = 1.70158f;

float OutBounce(float t) {
  constexpr float kStrength = 7.5625f;
  constexpr float kSpan = 2.75f;
  if (t < 1.0f / kSpan) return kStrength * t * t;
  if (t < 2.0f / kSpan) {
    // Recentres t on this arc's low point. kStrength is kSpan squared, so at t = 2 / 2.75 the arc
    // gives 0.25 + 0.75 = 1.
    t -= 1.5f / kSpan;
    return kStrength * t * t + 0.75f;
  }
  if (t < 2.5f / kSpan) {
    t -= 2.25f / kSpan;
    return kStrength * t * t + 0.9375f;
  }
  t -= 2.625f / kSpan;
  return kStrength * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      // Passes 1 before settling: t = 0.5 gives about 1.088.
      return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InBack:
      // Dips below 0 first: t = 0.5 gives about -0.088.
      return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
  }
  return t;
}

}  // namespace engine
