#pragma once
// Shows a toggle's state: the on or the off picture, and the label's colour to match.

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/sprite.h"

namespace engine {
class Image;
class Text;
class Toggle;

class ToggleLook : public Component {
 public:
  Toggle* toggle = nullptr;
  Image* image = nullptr;
  Sprite onSprite;
  Sprite offSprite;
  // Optional.
  Text* label = nullptr;
  glm::vec4 onLabelColour{1.0f};
  glm::vec4 offLabelColour{1.0f};

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnTick() override;

 private:
  void Show(bool on);

  Subscription changed_;
  bool shownOn_ = false;
  bool shownInteractable_ = true;
};

}  // namespace engine
