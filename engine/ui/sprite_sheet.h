#pragma once
// A sprite sheet: one picture holding many interface sprites, and a JSON file naming them.
//
//   {"texture": "Interface", "width": 512, "height": 512,
//    "sprites": [{"name": "Panel", "x": 0, "y": 0, "w": 96, "h": 96, "border": [32, 32, 32, 32]},
//                ...]}
//
// `x` and `y` place a sprite's upper-left corner in pixels from the picture's upper-left corner,
// as a drawing program shows it; `border` (left, bottom, right, top, in pixels, all 0 for none)
// nine-slices it (see Sprite). The picture is `<texture>.png` beside the JSON file.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/sprite.h"

namespace engine {

class Texture;

class SpriteSheet {
 public:
  // The sheet `text` describes. nullopt, with `error` naming `sheetName` and the sprite and field
  // at fault, when it is damaged: not JSON, a field missing or of the wrong type, a sprite
  // reaching outside the picture, a border wider than its sprite, a name empty or twice.
  static std::optional<SpriteSheet> Parse(std::string_view text, std::string_view sheetName,
                                          std::string* error = nullptr);
  // The sheet in the JSON file at `path`; as Parse, or nullopt when the file cannot be read.
  static std::optional<SpriteSheet> Load(const std::filesystem::path& path,
                                         std::string* error = nullptr);

  const std::string& textureName() const { return textureName_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<Sprite>& sprites() const { return sprites_; }
  // nullptr when the sheet has no sprite of that name.
  const Sprite* Find(std::string_view name) const;

  // Reads the sheet's picture from `folder` and registers it in the TextureLibrary under the
  // sheet's texture name. False, with `error`, when it cannot be read or its size is not the one
  // the sheet was cut for (every sprite's place would be off).
  // `readable` false: the picture is only drawn, and its memory copy goes once uploaded.
  bool LoadTexture(const std::filesystem::path& folder, std::string* error = nullptr,
                   bool readable = true) const;
  // The same picture read and checked, registered nowhere: nullptr, with `error`, where
  // LoadTexture would answer false. Touches no library, so a loading thread may call it.
  std::shared_ptr<Texture> ReadTexture(const std::filesystem::path& folder,
                                       std::string* error = nullptr) const;

 private:
  std::string textureName_;
  int width_ = 0;
  int height_ = 0;
  std::vector<Sprite> sprites_;
};

// Whether the sheet's picture is read too, and whether its pixels stay in memory once the
// backend has it (Texture::readable): the window only draws the sheet, tests read it.
enum class SheetTexture { Skip, Load, LoadToDrawOnly };

// What the app calls at start: reads the sheet at `jsonPath`, registers its sprites in the
// SpriteLibrary and, unless SheetTexture::Skip, its picture in the TextureLibrary. False, with
// `error`, registering nothing, when the sheet or its picture is damaged.
bool LoadSpriteSheet(const std::filesystem::path& jsonPath, SheetTexture texture,
                     std::string* error = nullptr);

// LoadSpriteSheet in two halves, so that the files are read on a loading thread while the window
// opens: ReadSpriteSheet reads and checks the sheet and its picture and touches no library;
// RegisterSpriteSheet, on the main thread, registers them as LoadSpriteSheet would (false, with
// the reading's error, registering nothing, for a damaged sheet or picture).
struct ReadSheet {
  std::optional<SpriteSheet> sheet;
  std::shared_ptr<Texture> picture;  // null for SheetTexture::Skip
  std::string error;                 // when the sheet or its picture is damaged
};
ReadSheet ReadSpriteSheet(const std::filesystem::path& jsonPath, SheetTexture texture);
bool RegisterSpriteSheet(ReadSheet read, SheetTexture texture, std::string* error = nullptr);

}  // namespace engine
