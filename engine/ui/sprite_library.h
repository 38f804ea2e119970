#pragma once
// Interface sprites by name ("Panel", "ButtonPrimary"), from every sprite sheet registered, so
// that the code building a screen asks for art by name and never by pixel position. A runtime
// reset forgets them all.

#include <cstddef>
#include <string_view>

#include "engine/ui/sprite.h"

namespace engine {

class SpriteSheet;

class SpriteLibrary {
 public:
  // Adds the sheet's sprites; one of the same name as a sprite already known replaces it.
  static void Register(const SpriteSheet& sheet);
  // nullptr for a name never registered.
  static const Sprite* Find(std::string_view name);
  // The sprite of that name, or an empty sprite (drawn as a plain tinted rectangle) with a
  // warning naming it.
  static Sprite Get(std::string_view name);
  static std::size_t Count();
};

}  // namespace engine
