#pragma once
// The interface's pictures by name ("Panel", "ButtonPrimary", "IconPause"), cut from the
// interface sprite sheet. Every screen asks here, so that where the sprites come from is
// decided in one place.

#include <string_view>

#include "engine/ui/sprite.h"

namespace InterfaceArt {

// The sheet's asset name (its JSON file), which also names its picture.
inline constexpr std::string_view kSheetName = "Interface";

// The sprite of that name; an empty sprite (drawn as a plain tinted rectangle) with a warning
// naming it when the sheet has none.
engine::Sprite Get(std::string_view name);

}  // namespace InterfaceArt
