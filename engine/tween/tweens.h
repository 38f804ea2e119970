#pragma once
// Starts tweens and sequences. Tweens live in pools sized up front (SetCapacity), so starting,
// stepping and completing them allocates nothing in play. The world advances them once per
// frame, after tasks and delayed calls, on the scaled game clock. A tween whose target's
// scene object or component is destroyed is killed in the next frame without completing.

#include <glm/glm.hpp>
#include <utility>

#include "engine/tween/inplace_function.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Transform;

using FloatGetter = InplaceFunction<float(), 32>;
using FloatSetter = InplaceFunction<void(float), 32>;

class Tweens {
 public:
  static constexpr int kDefaultMaxTweens = 200;
  static constexpr int kDefaultMaxSequences = 50;

  // World position.
  static Tween Move(Transform& transform, const glm::vec3& position, float duration);
  static Tween MoveLocal(Transform& transform, const glm::vec3& localPosition, float duration);
  static Tween MoveLocalY(Transform& transform, float localY, float duration);
  // Local scale.
  static Tween Scale(Transform& transform, float uniformScale, float duration);
  static Tween Scale(Transform& transform, const glm::vec3& scale, float duration);
  // Local rotation to these Euler angles (degrees), turning the shortest way.
  static Tween RotateLocal(Transform& transform, const glm::vec3& eulerDegrees, float duration);
  static Tween Color(Graphic& graphic, const glm::vec4& color, float duration);
  static Tween Fade(Graphic& graphic, float alpha, float duration);
  static Tween Fade(CanvasGroup& group, float alpha, float duration);
  // Any float, read once through `getter` when the tween starts and written through `setter`.
  template <class Getter, class Setter>
  static Tween To(Getter&& getter, Setter&& setter, float endValue, float duration) {
    return ToFloat(FloatGetter(std::forward<Getter>(getter)),
                   FloatSetter(std::forward<Setter>(setter)), endValue, duration);
  }

  static Sequence CreateSequence();

  // Kills every tween keyed by `target` (a Transform*, Graphic*, CanvasGroup* or a SetTarget
  // key), and every sequence holding one; with `complete` each first jumps to its end and
  // calls OnComplete. Answers how many tweens and sequences ended.
  static int Kill(const void* target, bool complete = false);
  static void KillAll();

  // Pools for this many tweens and sequences at once. More may run: the pool then grows,
  // which allocates during play, and a warning says so once.
  static void SetCapacity(int maxTweens, int maxSequences);
  // Tweens alive outside and inside sequences, and sequences.
  static int ActiveTweenCount();
  static int ActiveSequenceCount();
  // Whether any tween or sequence is moving something now; paused ones (a cube's idle pulse)
  // do not count. The window stops redrawing while nothing moves.
  static bool AnyPlaying();

 private:
  static Tween ToFloat(FloatGetter getter, FloatSetter setter, float endValue, float duration);
};

}  // namespace engine
