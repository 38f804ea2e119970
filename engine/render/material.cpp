/*
 * Stores a material's float properties as a flat list of name and value pairs and makes renamed
 * copies of the whole material.
 */
#include "engine/render/material.h"

namespace engine {

Material::Material(std::string name, std::string shaderName)
    : name_(std::move(name)), shaderName_(std::move(shaderName)) {}

void Material::SetFloat(std::string_view property, float value) {
  for (auto& [name, stored] : floats_) {
    if (name == property) {
      stored = value;
      return;
    }
  }
  // Reached only when no entry has the name, so a name is stored once and the first match is the
  // only one.
  floats_.emplace_back(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
  for (const auto& [name, stored] : floats_)
    if (name == property) return stored;
  return 0.0f;
}

bool Material::HasFloat(std::string_view property) const {
  for (const auto& entry : floats_)
    if (entry.first == property) return true;
  return false;
}

std::shared_ptr<Material> Material::CreateInstance() const {
  auto copy = std::make_shared<Material>(*this);
  // Copying an instance adds the suffix again.
  copy->name_ = name_ + " (Instance)";
  return copy;
}

}  // namespace engine
