#pragma once
// Places a screen's parts one way in a portrait window and another in a landscape one (as wide
// as it is tall or wider), and again whenever the window turns, so that a screen can use a
// landscape window's width instead of standing in a narrow column in its middle. Put it on the
// screen's root: a hidden screen catches up the moment it shows.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/screens/layout_kit.h"

namespace engine {
class SceneObject;
}

class ShapeArrangement : public engine::Component {
 public:
  struct Part {
    engine::Ref<engine::SceneObject> object;
    LayoutKit::Box portrait;
    LayoutKit::Box landscape;
  };
  std::vector<Part> parts;

  static bool IsLandscape(glm::vec2 screenSize) { return screenSize.y <= screenSize.x; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnTick() override;

 private:
  void Arrange();

  std::optional<bool> arrangedLandscape_;
};
