#pragma once
// Easing curves: map a tween's linear progress (0 at its start, 1 at its end) to the share of
// the way its value has travelled. The back curves overshoot, so their answer may leave [0, 1].

namespace engine {

enum class Ease { Linear, OutQuad, OutBounce, OutBack, InBack };

// Ends are exact: 0 gives 0 and 1 gives 1 for every curve, so a finished tween sits on its
// target with no rounding left over.
float Evaluate(Ease ease, float progress);

}  // namespace engine
