#pragma once
// Sets how many tweens and sequences may run at once, from the scene.

#include "engine/scene/component.h"

class TweenSettingsManager : public engine::Component {
 public:
  int maxTweens = 4000;
  int maxSequences = 50;

 protected:
  void OnCreate() override;
};
