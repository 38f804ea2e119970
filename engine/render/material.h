#pragma once
// How a surface looks: a shader, a main texture, a colour and named float properties. One
// material is usually shared by many renderers (every cube draws with the one atlas material);
// a renderer that needs its own look asks for a copy (Renderer::material).

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Texture;

class Material {
 public:
  explicit Material(std::string name, std::string shaderName = "unlit-textured");

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& shaderName() const { return shaderName_; }
  void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }

  const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }
  const glm::vec4& color() const { return color_; }
  void SetColor(const glm::vec4& color) { color_ = color; }

  void SetFloat(std::string_view property, float value);
  // 0 for a property never set.
  float GetFloat(std::string_view property) const;
  bool HasFloat(std::string_view property) const;

  // A copy that can change without touching this material, named "<name> (Instance)". The
  // texture stays shared.
  std::shared_ptr<Material> CreateInstance() const;

 private:
  std::string name_;
  std::string shaderName_;
  std::shared_ptr<Texture> mainTexture_;
  glm::vec4 color_{1.0f};
  std::vector<std::pair<std::string, float>> floats_;  // few per material: a scan beats a map
};

}  // namespace engine
