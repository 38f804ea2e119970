#pragma once
// Base of every visible interface element (images, labels): a colour, multiplied with its
// canvas group alpha when drawn, and whether it catches the pointer.

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

class Graphic : public Component {
 public:
  const glm::vec4& color() const { return color_; }
  void SetColor(const glm::vec4& color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }

  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

 private:
  glm::vec4 color_{1.0f};
  bool raycastTarget_ = true;
};

}  // namespace engine
