#pragma once
// The quads of one interface image: whole, nine-sliced, or cut by its fill amount.

#include <glm/glm.hpp>

#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"

namespace engine::sdl {

class UiBatch;

struct ImageQuads {
  Rect rect;                 // drawable pixels
  Rect uv;                   // picture fractions; for a plain rectangle, the atlas's solid texel
  glm::vec4 border{0.0f};    // drawable pixels, left, bottom, right, top: nine-sliced when any
  glm::vec4 borderUv{0.0f};  // the same border in picture fractions
  unsigned picture = 0;      // 0 for a plain rectangle, drawn from the glyph atlas
  Color32 color;
  bool grey = false;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
};

// A nine-slice border that does not fit its rectangle shrinks, each axis keeping its sides'
// proportion, as a panel drawn smaller than its two corners must.
glm::vec4 FitBorder(const glm::vec4& border, glm::vec2 size);

void AddImageQuads(UiBatch& batch, const ImageQuads& image);

}  // namespace engine::sdl
