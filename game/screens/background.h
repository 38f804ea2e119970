#pragma once
// The colours behind everything: warm and light in the main menu and the compendium opened
// from it, deep and cool everywhere else. The view draws them as a vertical gradient behind the
// block; the base colour (the bottom of the gradient) also tints `image` when the scene gives the
// background a picture.

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/instance_slot.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/screens/ui_manager.h"

namespace engine {
class Image;
}

class Background : public engine::Component {
 public:
  static Background*& Instance() { return engine::InstanceOf<Background>(); }

  // Whether the state's screen stands on the menus' warm colours.
  static bool OnMenuGround(UIManager::State state);

  engine::Ref<engine::Image> image;
  glm::vec4 mainMenuColour{1.0f};
  glm::vec4 gameColour{1.0f};
  // The tops of the two gradients.
  glm::vec4 mainMenuTopColour{1.0f};
  glm::vec4 gameTopColour{1.0f};

  // What shows now, for the view to draw.
  const glm::vec4& colour() const { return colour_; }
  const glm::vec4& topColour() const { return topColour_; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Show(bool mainMenu);

  glm::vec4 colour_{1.0f};
  glm::vec4 topColour_{1.0f};
  engine::Subscription stateChanged_;
};
