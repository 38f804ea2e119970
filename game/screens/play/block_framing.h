#pragma once
// Frames the main camera to the part of the screen that the in-game display leaves to the block
// (LargestFreeRect), so that a block at rest sits under none of the display's parts: the top
// buttons, the score or time panel, the zoom slider, the selected cube's preview, a variant's own
// row. It follows the window's size and the parts a game shows, and moves the frame only when
// they move.

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/rect.h"

namespace engine {
class SceneObject;
}

class BlockFraming : public engine::Component {
 public:
  // Each part's box counts, as laid out, while the part and the groups above it up to its screen
  // are switched on; whether the screen itself shows does not matter, so the frame is already
  // right when the in-game screen comes up, and stays put while a window covers it. A part's own
  // scale (a press, a pop) does not move the frame.
  std::vector<engine::Ref<engine::SceneObject>> displayParts;

  // The box the part keeps on the screen, in pixels: where its layout puts it, before its own
  // scale.
  static engine::Rect PlacedBox(const engine::SceneObject& part);
  // Whether the part is switched on up to its screen's root, which may itself be off.
  static bool SetToShow(const engine::SceneObject& part);

 protected:
  void OnStart() override;
  void OnTick() override;

 private:
  std::vector<engine::Rect> boxes_;
  std::vector<engine::Rect> framedFor_;
  glm::vec2 screenFramedFor_{0.0f};
};
