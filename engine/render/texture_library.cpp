#include "engine/render/texture_library.h"

#include <vector>

#include "engine/core/runtime.h"

namespace engine {
namespace {

// Few textures (an atlas, a handful of interface sheets): a scan beats a map.
struct TextureShelf {
  std::vector<std::shared_ptr<Texture>> textures;
};

std::vector<std::shared_ptr<Texture>>& Textures() {
  return Runtime::Current().Get<TextureShelf>().textures;
}

}  // namespace

void TextureLibrary::Register(std::shared_ptr<Texture> texture) {
  if (!texture) return;
  for (auto& known : Textures()) {
    if (known->name() == texture->name()) {
      known = std::move(texture);
      return;
    }
  }
  Textures().push_back(std::move(texture));
}

std::shared_ptr<Texture> TextureLibrary::Find(std::string_view name) {
  for (const auto& texture : Textures())
    if (texture->name() == name) return texture;
  return nullptr;
}

std::size_t TextureLibrary::Count() {
  return Textures().size();
}

}  // namespace engine
