#pragma once
// The size and pixel density of the game's drawing surface. The backend keeps it current;
// everything else reads it.

#include <glm/glm.hpp>

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  // In pixels.
  static int width();
  static int height();
  // Width and height together, for the arithmetic of layout and projection.
  static glm::vec2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
  // Dots per inch; 0 when the display does not say.
  static float dpi();

  // Sizes below one pixel are refused with a warning and leave the size as it was.
  static void SetSize(int newWidth, int newHeight);
  // Anything but a positive finite number means unknown, 0.
  static void SetDpi(float newDpi);
};

}  // namespace engine
