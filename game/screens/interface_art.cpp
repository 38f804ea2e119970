#include "game/screens/interface_art.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/resources/resources.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/sprite_sheet.h"

namespace {

// Tried once per runtime, as the sprite library it fills belongs to the runtime.
struct SheetLoad {
  bool tried = false;
};

bool& SheetTried() {
  return engine::Runtime::Current().Get<SheetLoad>().tried;
}

// The sprites only: the picture itself is the window's to load, where there is a window.
void LoadSheetOnce() {
  if (SheetTried()) return;
  SheetTried() = true;
  const std::optional<std::filesystem::path> path =
      engine::Resources::PathOf(InterfaceArt::kSheetName);
  std::string error;
  if (!path || !engine::LoadSpriteSheet(*path, engine::SheetTexture::Skip, &error))
    engine::Log::Warning("The interface sprite sheet cannot be read; screens draw plain shapes" +
                         (error.empty() ? std::string() : ": " + error));
}

}  // namespace

namespace InterfaceArt {

engine::Sprite Get(std::string_view name) {
  if (const engine::Sprite* sprite = engine::SpriteLibrary::Find(name)) return *sprite;
  LoadSheetOnce();
  return engine::SpriteLibrary::Get(name);
}

}  // namespace InterfaceArt
