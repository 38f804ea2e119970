#pragma once
// Pictures and labels made in memory for interface tests and benchmarks of the window backend:
// the real art is made by the media tools, and a test must not depend on it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace engine::sdl::testing {

// A `width` × `height` texture whose pixel (x, y) (from the lower left) is `paint(x, y)`,
// registered in the TextureLibrary under `name`.
std::shared_ptr<Texture> RegisterPicture(std::string name, int width, int height,
                                         const std::function<Color32(int x, int y)>& paint);

// A rounded rectangle of `color` filling a `size`-pixel square picture, edges anti-aliased, as
// a sprite nine-sliced at its corners. With an `outline` width, only a ring that wide; with
// `softness`, edges fading over that many pixels (a shadow).
struct PanelLook {
  float radius = 16.0f;
  Color32 color{255, 255, 255, 255};
  float outline = 0.0f;
  float softness = 1.0f;
};
Sprite RegisterRoundedPanel(std::string name, int size, const PanelLook& look);
// The same picture as a painter, and the nine-slice border that goes with it.
std::function<Color32(int x, int y)> RoundedPanelPainter(int size, const PanelLook& look);
glm::vec4 RoundedPanelBorder(const PanelLook& look);

// Many pictures in one texture, as the interface's real sprite sheet holds them: each painted
// into the next free place, left to right in rows from the bottom, with clear pixels between.
class SheetBuilder {
 public:
  SheetBuilder(std::string textureName, int width, int height);
  Sprite Add(std::string name, int width, int height,
             const std::function<Color32(int x, int y)>& paint, glm::vec4 border = glm::vec4(0.0f));
  // Registers the texture in the TextureLibrary.
  std::shared_ptr<Texture> Register();

 private:
  std::shared_ptr<Texture> texture_;
  glm::ivec2 cursor_{0};
  int rowHeight_ = 0;
};

// A label filling a rectangle placed by its lower-left corner in its parent, as testing::Place.
Text* MakeLabel(SceneObject* parent, std::string name, std::string_view text, glm::vec2 min,
                glm::vec2 size, float fontSize, TextAnchor alignment = TextAnchor::MiddleCenter,
                std::string_view font = Text::kBodyFont);

}  // namespace engine::sdl::testing
