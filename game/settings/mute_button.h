#pragma once
// Mutes and unmutes the sound: a click switches between full volume (1) and the mute value,
// shows the matching picture and label, and is stored. Any stored value other than the mute
// value counts as sound on.

#include <string>

#include "engine/scene/object.h"
#include "engine/scene/pointer_handlers.h"
#include "engine/ui/sprite.h"
#include "game/settings/settings_control.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MuteButton : public SettingsControl, public engine::IPointerClickHandler {
 public:
  static constexpr float kMutedValue = 0.0001f;

  engine::Ref<engine::Image> buttonImage;
  engine::Sprite unMutedIcon;
  engine::Sprite mutedIcon;
  // Optional.
  engine::Ref<engine::Text> label;
  std::string unMutedStr = "Mute";
  std::string mutedStr = "Unmute";

  bool Muted() const;
  float Value() const override { return _value; }
  void SetValue(float value) override;
  void OnPointerClick(const engine::PointerEventData& eventData) override;

 private:
  void RefreshLook();

  float _value = 1;
};
