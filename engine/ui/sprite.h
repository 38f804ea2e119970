#pragma once
// A picture for an Image: a named region of a texture. Sprites are plain values; the backend
// looks the texture up by name when it draws.

#include <string>

#include "engine/ui/rect.h"

namespace engine {

struct Sprite {
  std::string name;
  std::string texture;
  Rect uv{glm::vec2(0.0f), glm::vec2(1.0f)};  // the region, in texture fractions

  bool empty() const { return name.empty() && texture.empty(); }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine
