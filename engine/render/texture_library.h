#pragma once
// The textures the game and the interface ask for by name: the design atlas, the interface
// art. The app registers them at start (the backend loads them from their files, a test makes
// them in memory); a sprite or a material names its texture, and the backend looks it up here.
// A runtime reset forgets them all.

#include <memory>
#include <string_view>

#include "engine/render/texture.h"

namespace engine {

class TextureLibrary {
 public:
  // Registers, or replaces, the texture under its own name.
  static void Register(std::shared_ptr<Texture> texture);
  // nullptr for a name never registered (the caller knows whether that is an error).
  static std::shared_ptr<Texture> Find(std::string_view name);
  static std::size_t Count();
};

}  // namespace engine
