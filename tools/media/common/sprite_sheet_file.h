#pragma once
// The interface's sprite sheet file: the texture's name and size and, per sprite, its name,
// its rectangle in pixels from the picture's top-left corner and its nine-slice borders
// (left, bottom, right, top; zeros for none):
//
//   {"texture": "Interface", "width": 1024, "height": 512, "sprites": [
//     {"name": "Panel", "x": 2, "y": 2, "w": 152, "h": 152, "border": [68, 76, 68, 60]}, ...]}

#include <string>
#include <vector>

#include "engine/ui/sprite_sheet_record.h"
#include "tools/media/common/sprite_packer.h"

namespace media {

// The file's records are the game's own, so that what the tool writes is what the game reads.
using SpriteSheetEntry = engine::SpriteSheetRecord::Sprite;
using SpriteSheetFile = engine::SpriteSheetRecord;

// The sheet as the file's text: one sprite a line, in name order, so that a change to one
// sprite is a one-line difference. Sprite names must be UpperCamelCase letters and digits;
// throws std::invalid_argument otherwise (and for a name used twice).
std::string SpriteSheetJson(const std::string& textureName, const PackedSheet& sheet);

}  // namespace media
