#pragma once
// The flash when Match It's bar ran out and the game took the target's pair with its penalty:
// the text grows out of nothing and fades, then switches itself off until the next miss.

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Text;
}

class MissedItText : public engine::Component {
 public:
  static constexpr float kGrownScale = 5;
  static constexpr float kGrowDuration = 1;
  static constexpr float kFadeStart = 0.35f;
  static constexpr float kFadeDuration = 0.65f;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnMissedIt();

  engine::Ref<engine::Text> label_;
  engine::Subscription missedIt_;
};
