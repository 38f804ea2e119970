#pragma once
// A drawing layer of the interface, drawn over the 3D view in screen space. Canvases draw in
// ascending `sortingOrder` (equal orders in scene order); a canvas placed under another one is
// a layer of its own with its own order, laid out inside its parent like any element.
//
// A root canvas covers the screen. Its units are screen pixels divided by the scale factor of
// the CanvasScaler on the same object (1 without one); every element below it is laid out in
// those units.

#include <vector>

#include "engine/scene/component.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay };

class Canvas : public Component {
 public:
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  RenderMode renderMode() const { return RenderMode::ScreenSpaceOverlay; }

  // The outermost canvas at or above this one.
  const Canvas& rootCanvas() const;
  bool isRootCanvas() const { return &rootCanvas() == this; }
  // Screen pixels per canvas unit, from the root canvas's scaler and the current screen size.
  float scaleFactor() const;

  // Every canvas enabled on an active object, in no particular order: the interface is found
  // without walking the scene.
  static const std::vector<Canvas*>& Live();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int sortingOrder_ = 0;
};

}  // namespace engine
