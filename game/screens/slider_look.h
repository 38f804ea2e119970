#pragma once
// Draws a slider's value: the fill grows from the track's start to the handle, which sits at
// the value.

#include "engine/scene/component.h"

namespace engine {
class RectTransform;
class Slider;
}  // namespace engine

class SliderLook : public engine::Component {
 public:
  engine::Slider* slider = nullptr;
  engine::RectTransform* fill = nullptr;
  engine::RectTransform* handle = nullptr;

 protected:
  void OnEnable() override;
  void OnTick() override;

 private:
  void Show(float fraction);

  float shown_ = -1;
};
