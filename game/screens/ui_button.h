#pragma once
// Base of the game's buttons: a click on the button's object, while its control is interactable,
// plays the button's sound and runs OnButtonClicked. Subclasses are the start, restart, pause,
// quit and other buttons of the screens.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/pointer_handlers.h"

class GameUI;

class UIButton : public engine::Component, public engine::IPointerClickHandler {
 public:
  // The click sound; the game's default button sound when empty, kept from the first click on.
  std::shared_ptr<const engine::AudioClip> clip;
  float clipVolume = 1;

  void OnPointerClick(const engine::PointerEventData& eventData) override;
  // The click action. Overrides call the base first: it plays the click sound.
  virtual void OnButtonClicked();

 protected:
  // False when the button's object has a control (button, toggle, slider) that does not take
  // input now.
  bool ControlInteractable() const;
  // The screen the button is on: the nearest screen at or above its object.
  GameUI* ContainingScreen() const;
};
