/*
 * Keeps one list of sprites in the current runtime, filled by registering and scanned by name on
 * lookup. Names stay unique because registering overwrites a sprite of a known name in place.
 */
#include "engine/ui/sprite_library.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/sprite_sheet.h"

namespace engine {
namespace {

// Tens of sprites, asked for while screens are built: a scan beats a map.
struct SpriteShelf {
  std::vector<Sprite> sprites;
};

std::vector<Sprite>& Sprites() {
  return Runtime::Current().Get<SpriteShelf>().sprites;
}

}  // namespace

void SpriteLibrary::Register(const SpriteSheet& sheet) {
  for (const Sprite& sprite : sheet.sprites()) {
    auto& sprites = Sprites();
    auto known = std::find_if(sprites.begin(), sprites.end(),
                              [&](const Sprite& s) { return s.name == sprite.name; });
    if (known != sprites.end())
      *known = sprite;
    else
      sprites.push_back(sprite);
  }
}

// The pointer leads into the vector, so use it before the next Register, which may move the
// storage when it adds a sprite. Get returns a copy, which has no such limit.
const Sprite* SpriteLibrary::Find(std::string_view name) {
  for (const Sprite& sprite : Sprites())
    if (sprite.name == name) return &sprite;
  return nullptr;
}

Sprite SpriteLibrary::Get(std::string_view name) {
  if (const Sprite* sprite = Find(name)) return *sprite;
  Log::Warning("SpriteLibrary: no sprite named '" + std::string(name) +
               "'; drawing a plain rectangle instead");
  return Sprite{};
}

std::size_t SpriteLibrary::Count() {
  return Sprites().size();
}

}  // namespace engine
