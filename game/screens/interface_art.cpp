#include "game/screens/interface_art.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime_reset.h"
#include "engine/resources/resources.h"

namespace {

struct SpriteRecord {
  std::string name;
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  template <class V>
  void Visit(V& v) {
    v("name", name);
    v("x", x);
    v("y", y);
    v("w", w);
    v("h", h);
  }
};

struct SheetRecord {
  std::string texture;
  int width = 0;
  int height = 0;
  std::vector<SpriteRecord> sprites;
  template <class V>
  void Visit(V& v) {
    v("texture", texture);
    v("width", width);
    v("height", height);
    v("sprites", sprites);
  }
};

using SpriteMap = std::map<std::string, engine::Sprite, std::less<>>;

std::optional<SpriteMap>& Loaded() {
  static std::optional<SpriteMap> sprites;
  return sprites;
}

const bool kResetRegistered = engine::RuntimeReset::Register([] { Loaded().reset(); });

SpriteMap Load() {
  SpriteMap sprites;
  const std::optional<SheetRecord> sheet =
      engine::Resources::Load<SheetRecord>(InterfaceArt::kSheetName);
  if (!sheet || sheet->width <= 0 || sheet->height <= 0) {
    engine::Log::Warning("The interface sprite sheet cannot be read; screens draw plain shapes");
    return sprites;
  }
  const glm::vec2 size(static_cast<float>(sheet->width), static_cast<float>(sheet->height));
  for (const SpriteRecord& record : sheet->sprites) {
    // The sheet counts rows from the top; a texture's rows run from the bottom.
    const glm::vec2 lowerLeft(static_cast<float>(record.x),
                              static_cast<float>(sheet->height - record.y - record.h));
    const glm::vec2 extent(static_cast<float>(record.w), static_cast<float>(record.h));
    sprites[record.name] =
        engine::Sprite{record.name, sheet->texture, engine::Rect{lowerLeft / size, extent / size}};
  }
  return sprites;
}

}  // namespace

namespace InterfaceArt {

engine::Sprite Get(std::string_view name) {
  std::optional<SpriteMap>& sprites = Loaded();
  if (!sprites) sprites = Load();
  const auto found = sprites->find(name);
  if (found != sprites->end()) return found->second;
  engine::Log::Warning("The interface has no sprite named " + std::string(name));
  return {};
}

}  // namespace InterfaceArt
