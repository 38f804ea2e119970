#pragma once
// A light on the scene: directional lights shine along the object's forward axis, point lights
// from its position out to `range`.

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  LightType type() const { return type_; }
  void SetType(LightType type) { type_ = type; }
  const glm::vec4& color() const { return color_; }
  void SetColor(const glm::vec4& color) { color_ = color; }
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }
  float range() const { return range_; }
  void SetRange(float range) { range_ = range; }

 private:
  LightType type_ = LightType::Directional;
  glm::vec4 color_{1.0f};
  float intensity_ = 1.0f;
  float range_ = 10.0f;
};

}  // namespace engine
