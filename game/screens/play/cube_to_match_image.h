#pragma once
// The picture of Match It's target: it shows the design of each new target as the game draws
// it, with a small pop so that the change catches the eye.

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Image;
}
class Cube;

class CubeToMatchImage : public engine::Component {
 public:
  static constexpr float kPopScale = 0.8f;
  static constexpr float kPopDuration = 0.25f;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Show(const Cube& target);

  engine::Ref<engine::Image> image_;
  engine::Subscription targetSelected_;
};
