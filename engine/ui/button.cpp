#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& eventData) {
  // A press a gesture took (a swipe across a page of buttons) was not meant for the button.
  if (eventData.gestureRecognized) return;
  if (IsInteractable()) onClick.Raise();
}

}  // namespace engine
