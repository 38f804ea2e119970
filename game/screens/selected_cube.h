#pragma once
// The picture in the interface that previews the selected cube's design. It pops up when a
// cube is selected and shrinks away when the selection ends; tapping it deselects the cube.

#include "engine/input/pointer_handlers.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
}

class SelectedCube : public engine::Component, public engine::IPointerClickHandler {
 public:
  static constexpr float kShowDuration = 0.25f;
  static constexpr float kDefaultHideDuration = 0.25f;

  static inline SelectedCube* Instance = nullptr;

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
};
