/*
 * Paints pixels from functions of x and y, either into a texture per picture or into a shared
 * sheet, and makes the sprites and labels that use them. A sprite refers to its texture by name,
 * so the texture must be registered under that same name. The rounded panel is split into a
 * painter and a border so that both ways of storing a picture can use it.
 */
#include "engine/backend/sdl/testing/ui_test_art.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture_library.h"
#include "engine/ui/ui_test_scene.h"

namespace engine::sdl::testing {

std::shared_ptr<Texture> RegisterPicture(std::string name, int width, int height,
                                         const std::function<Color32(int x, int y)>& paint) {
  auto texture = std::make_shared<Texture>(std::move(name), width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) texture->SetPixel(x, y, paint(x, y));
  // The pixels are applied once, when all are set, and before the library hands the texture to
  // others.
  texture->Apply();
  TextureLibrary::Register(texture);
  return texture;
}

std::function<Color32(int x, int y)> RoundedPanelPainter(int size, const PanelLook& look) {
  // Size and look are captured by value, because the painter may outlive the look it was made
  // from.
  return [size, look](int x, int y) {
    const float half = static_cast<float>(size) * 0.5f;
    // A soft edge is pulled in by its full softness, so that the fade ends inside the picture:
    // with 14 it reaches zero 7 pixels outside the edge, leaving 7 clear.
    const float inset = look.softness > 1.0f ? look.softness : 0.0f;
    // Signed distance outside a rounded square, at the pixel's centre.
    const glm::vec2 p = glm::abs(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(half));
    // Relative to the centre of the corner's arc: with size 96 and radius 28 that is 20 from the
    // middle. Pixel (95, 48) gives q.x = 27.5 and a distance of -0.5, fully covered; the corner
    // pixel (95, 95) gives 10.9 and is empty.
    const glm::vec2 q = p - glm::vec2(half - inset - look.radius);
    float outside = glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
                    look.radius;
    // Folds the distance about the middle of the band. With an outline of 3, distances from -3 to
    // 0 count as inside, so the ring grows inwards and the outer edge stays put.
    if (look.outline > 0.0f)
      outside = std::abs(outside + look.outline * 0.5f) - look.outline * 0.5f;
    // At least one pixel, which anti-aliases a hard edge and keeps the division below from
    // dividing by zero.
    const float soft = std::max(look.softness, 1.0f);
    const float coverage = std::clamp(0.5f - outside / soft, 0.0f, 1.0f);
    Color32 c = look.color;
    c.a = static_cast<std::uint8_t>(std::lround(look.color.a * coverage));
    return c;
  };
}

glm::vec4 RoundedPanelBorder(const PanelLook& look) {
  const float inset = look.softness > 1.0f ? look.softness : 0.0f;
  // The border must hold the arc, the inset and the fade, or stretching would smear them: 28 + 14
  // + 14 = 56 for a shadow, of whose 128 pixels 16 are left to stretch.
  return glm::vec4(std::ceil(look.radius + inset + look.softness));
}

Sprite RegisterRoundedPanel(std::string name, int size, const PanelLook& look) {
  RegisterPicture(name, size, size, RoundedPanelPainter(size, look));
  Sprite sprite;
  sprite.name = name;
  sprite.texture = name;
  sprite.border = RoundedPanelBorder(look);
  return sprite;
}

SheetBuilder::SheetBuilder(std::string textureName, int width, int height)
    : texture_(std::make_shared<Texture>(std::move(textureName), width, height)) {}

Sprite SheetBuilder::Add(std::string name, int width, int height,
                         const std::function<Color32(int x, int y)>& paint, glm::vec4 border) {
  constexpr int kGap = 4;
  // A new row starts above the tallest picture of the last one. In a 512-wide sheet with the
  // cursor at 476 and a row 128 high, a picture 128 wide goes to (0, 132).
  if (cursor_.x + width > texture_->width()) {
    cursor_ = glm::ivec2(0, cursor_.y + rowHeight_ + kGap);
    rowHeight_ = 0;
  }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) texture_->SetPixel(cursor_.x + x, cursor_.y + y, paint(x, y));
  const glm::vec2 size(static_cast<float>(texture_->width()),
                       static_cast<float>(texture_->height()));
  Sprite sprite;
  sprite.name = std::move(name);
  sprite.texture = texture_->name();
  // Fractions of the sheet and not pixels: a 4 × 64 picture at the origin of a 512 sheet has the
  // size (0.0078, 0.125).
  sprite.uv = Rect{glm::vec2(cursor_) / size, glm::vec2(width, height) / size};
  sprite.border = border;
  cursor_.x += width + kGap;
  rowHeight_ = std::max(rowHeight_, height);
  return sprite;
}

std::shared_ptr<Texture> SheetBuilder::Register() {
  texture_->Apply();
  TextureLibrary::Register(texture_);
  return texture_;
}

Text* MakeLabel(SceneObject* parent, std::string name, std::string_view text, glm::vec2 min,
                glm::vec2 size, float fontSize, TextAnchor alignment, std::string_view font) {
  SceneObject* object = SceneObject::Create(std::move(name), parent);
  engine::testing::Place(object, min, size);
  Text* label = object->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetAlignment(alignment);
  label->SetFont(font);
  return label;
}

}  // namespace engine::sdl::testing
