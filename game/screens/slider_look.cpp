/*
 * Moves the fill's far edge and the handle to the slider's normalized value, on enabling and then
 * in each tick that finds the value changed.
 */
#include "game/screens/slider_look.h"

#include <glm/glm.hpp>

#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

void SliderLook::OnEnable() {
  if (slider) Show(slider->normalizedValue());
}

void SliderLook::OnTick() {
  if (slider && slider->normalizedValue() != shown_) Show(slider->normalizedValue());
}

void SliderLook::Show(float fraction) {
  shown_ = fraction;
  // At 0.25 the fill ends a quarter along, its height kept.
  if (fill) fill->SetAnchorMax(glm::vec2(fraction, fill->anchorMax().y));
  if (handle) handle->SetAnchors(glm::vec2(fraction, 0.5f), glm::vec2(fraction, 0.5f));
}
