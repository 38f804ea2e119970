#pragma once
// The interface art in one calm, rounded style: the window card, buttons, slider, toggles,
// icon backings, the dim backdrop, the two background gradients and the icons. Every sprite is
// drawn at the size it shows at on a phone-sized window (a button 96 pixels high), with
// antialiased edges from distances, and stretchable ones carry their nine-slice borders.
//
// Buttons come with their three states baked (normal, hovered, pressed), and as white shapes
// (ButtonShape, ButtonOutline) for a control that tints by code. Control icons are white and
// tinted by code; object icons are in colour.

#include <optional>
#include <string>
#include <vector>

#include "tools/media/common/font_face.h"
#include "tools/media/common/sprite_packer.h"

namespace media {

constexpr const char* kInterfaceTextureName = "Interface";
constexpr int kInterfaceSheetWidth = 1024;
// Copied edge round every sprite on the sheet, so that filtering never reaches a neighbour.
constexpr int kSpriteExtrusion = 2;

struct EmojiIcon {
  const char* name;
  char32_t codePoint;
};

// The icons taken from the emoji font, with the code point each shows.
const std::vector<EmojiIcon>& EmojiIcons();

// Every sprite of the interface sheet. nullopt, with `error`, when the emoji font lacks one of
// the icons' code points.
std::optional<std::vector<SpriteArt>> DrawInterfaceArt(const FontFace& emoji, std::string* error);

// The art packed into the interface sheet.
std::optional<PackedSheet> DrawInterfaceSheet(const FontFace& emoji, std::string* error);

}  // namespace media
