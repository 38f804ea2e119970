#pragma once
// A picture for an Image: a named region of a texture. Sprites are plain values; the backend
// looks the texture up by name when it draws.
//
// A sprite with a border is nine-sliced when an image stretches it: the corners keep their size,
// the edges stretch along one axis and the middle along both, so one small rounded panel serves
// every panel size. The border is in the texture's pixels, and a texture pixel is one canvas
// unit, so a panel's corners keep their authored size as the canvas scales with the screen.

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/rect.h"

namespace engine {

struct Sprite {
  std::string name;
  std::string texture;
  Rect uv{glm::vec2(0.0f), glm::vec2(1.0f)};  // the region, in texture fractions
  glm::vec4 border{0.0f};                     // left, bottom, right, top, in texture pixels

  bool empty() const { return name.empty() && texture.empty(); }
  bool hasBorder() const { return border != glm::vec4(0.0f); }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine
