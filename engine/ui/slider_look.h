#pragma once
// Draws a slider's value: the fill grows from the track's start to the handle, which sits at
// the value.

#include "engine/scene/component.h"

namespace engine {
class RectTransform;
class Slider;

class SliderLook : public Component {
 public:
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;

 protected:
  void OnEnable() override;
  void OnTick() override;

 private:
  void Show(float fraction);

  float shown_ = -1;
};

}  // namespace engine
