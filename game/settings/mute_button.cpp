/*
 * Turns a click into a switch between full volume and the muted value, keeping mixer, icon and
 * label in step.
 */
#include "game/settings/mute_button.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace {

// The tolerance is 1e-6 up to magnitude 1 and grows beyond it: at 200 it is 0.0002.
bool Approximately(float a, float b) {
  return std::abs(a - b) <= 1e-6f * std::max(1.0f, std::max(std::abs(a), std::abs(b)));
}

}  // namespace

bool MuteButton::Muted() const {
  return Approximately(_value, kMutedValue);
}

// Unlike a click, this raises no value-changed event.
void MuteButton::SetValue(float value) {
  _value = value;
  SetVolume(_value);
  RefreshLook();
}

void MuteButton::OnPointerClick(const engine::PointerEventData&) {
  if (const auto* control = sceneObject().GetComponent<engine::Selectable>();
      control && !control->IsInteractable())
    return;
  // Anything other than full volume, such as 0.4, goes to 1 first.
  _value = Approximately(_value, 1.0f) ? kMutedValue : 1.0f;
  SetVolume(_value);
  RefreshLook();
  InvokeValueChangedEvent();
}

void MuteButton::RefreshLook() {
  if (engine::Image* picture = buttonImage.Get())
    picture->SetSprite(Muted() ? mutedIcon : unMutedIcon);
  if (engine::Text* text = label.Get()) text->SetText(Muted() ? mutedStr : unMutedStr);
}
