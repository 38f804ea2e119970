/*
 * Places the fill's far anchor and the handle along the track from the slider's fraction, on
 * enable and then on ticks where the fraction differs from the last one shown.
 */
#include "engine/ui/slider_look.h"

#include <glm/glm.hpp>

#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine {

void SliderLook::OnEnable() {
  if (slider) Show(slider->normalizedValue());
}

void SliderLook::OnTick() {
  if (slider && slider->normalizedValue() != shown_) Show(slider->normalizedValue());
}

void SliderLook::Show(float fraction) {
  shown_ = fraction;
  const bool vertical = slider->direction() == SliderDirection::BottomToTop ||
                        slider->direction() == SliderDirection::TopToBottom;
  const bool reversed = slider->direction() == SliderDirection::RightToLeft ||
                        slider->direction() == SliderDirection::TopToBottom;
  // A right-to-left slider at 0.25 has its handle at 0.75.
  const float along = reversed ? 1.0f - fraction : fraction;
  if (fill) {
    glm::vec2 end = fill->anchorMax();
    (vertical ? end.y : end.x) = along;
    fill->SetAnchorMax(end);
  }
  if (handle) {
    // The coordinate across the track is kept.
    glm::vec2 at = handle->anchorMin();
    (vertical ? at.y : at.x) = along;
    handle->SetAnchors(at, at);
  }
}

}  // namespace engine
