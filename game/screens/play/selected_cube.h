#pragma once
// The picture in the interface that previews the selected cube's design. It pops up when the
// game announces a chosen cube and shrinks away when the choice ends (let go or paired); tapping
// it lets the chosen cube go.

#include <vector>

#include "engine/core/event.h"
#include "engine/core/instance_slot.h"
#include "engine/scene/component.h"
#include "engine/scene/pointer_handlers.h"

namespace engine {
class Image;
}

class SelectedCube : public engine::Component, public engine::IPointerClickHandler {
 public:
  static constexpr float kShowDuration = 0.25f;
  static constexpr float kDefaultHideDuration = 0.25f;
  // How quickly it goes when the choice ends.
  static constexpr float kSelectionEndHideDuration = 0.25f;

  static SelectedCube*& Instance() { return engine::InstanceOf<SelectedCube>(); }

  engine::Image* cubeImage = nullptr;

  // Both do nothing while no preview is in the scene.
  static void ShowCube(int textureIndex);
  static void HideCube(float duration = kDefaultHideDuration);

  void OnPointerClick(const engine::PointerEventData& eventData) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Show(int textureIndex);
  void Hide(float duration);
  void ListenToTheGame();

  std::vector<engine::Subscription> gameAnnouncements_;
};
