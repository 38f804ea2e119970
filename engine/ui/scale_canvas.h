#pragma once
// Fits a root canvas's scaler to the screen's shape: a reference resolution and a width/height
// blend for each common portrait ratio, one landscape resolution with a blend per ratio. Other
// portrait ratios keep the scaler's own settings. It fits again whenever the window changes
// size, so a resized window lays out at once.

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {
class CanvasScaler;

class ScaleCanvas : public Component {
 public:
  CanvasScaler* scaler = nullptr;

  // Screen height over width, to two decimals (halves to even).
  static float ratio();
  // What the table gives a screen of that size; false when a portrait ratio is not in it.
  static bool SettingsFor(glm::vec2 screenSize, glm::vec2& referenceResolution, float& match);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnTick() override;

 private:
  void Fit();

  // The scaler's own settings, for the portrait ratios the table leaves alone.
  glm::vec2 ownResolution_{0.0f};
  float ownMatch_ = 0;
  glm::vec2 fittedFor_{0.0f};
};

}  // namespace engine
