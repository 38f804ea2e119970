#pragma once
// Pauses and resumes play. Its picture and label follow the state: the pause look in play, the
// resume look while paused, unchanged in any other state.

#include <string>

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "engine/ui/sprite.h"
#include "game/screens/ui_button.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class PauseGameButton : public UIButton {
 public:
  // Optional.
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> buttonText;
  // Taken from the button's own picture and label when it is created.
  engine::Sprite pauseSprite;
  std::string pauseText;
  engine::Sprite unPauseSprite;
  std::string unPauseText;

  void OnButtonClicked() override;
  void PauseGame();
  void SetButtonState();

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  engine::Subscription stateChanged_;
};
