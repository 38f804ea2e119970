/*
 * Turns a sheet's JSON into sprites with texture-fraction rectangles and pairs them with the PNG
 * beside it. The text is read into a record, each sprite is checked against the picture's size and
 * then converted; the first problem abandons the whole sheet. Reading and registering are separate
 * steps: ReadSpriteSheet carries sheet, picture and error in a ReadSheet, and RegisterSpriteSheet
 * hands them to the libraries.
 */
#include "engine/ui/sprite_sheet.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <unordered_set>

#include "engine/core/regular_file.h"
#include "engine/json/json.h"
#include "engine/render/png_file.h"
#include "engine/render/texture_library.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/sprite_sheet_record.h"

namespace engine {
namespace {

using SpriteRecord = SpriteSheetRecord::Sprite;
using SheetRecord = SpriteSheetRecord;
constexpr int kAbsent = SpriteSheetRecord::kAbsent;

// The texture name becomes a file name beside the sheet: nothing that could climb out of the
// folder or hide the file.
bool IsPlainFileStem(std::string_view name) {
  // The empty test comes first because front() on an empty view is undefined.
  if (name.empty() || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) {
                       // Path separators and colons are not in the set, so the name stays one path
                       // component. Single inner dots pass ("ui.v2"), while "a..b" is caught by
                       // the search below.
                       return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                              (c >= '0' && c <= '9') || c == '_' || c == '-' || c == ' ' ||
                              c == '.';
                     }) &&
         name.find("..") == std::string_view::npos;
}

// Writes the message only when the caller gave a string for it. Callers here ignore the result and
// return their own empty value.
bool Refuse(std::string* error, std::string_view sheetName, const std::string& what) {
  if (error) *error = "sprite sheet '" + std::string(sheetName) + "': " + what;
  return false;
}

// The index counts from 0 and is there even for a nameless sprite, which could not be found in the
// file otherwise.
std::string SpriteLabel(std::size_t index, const SpriteRecord& sprite) {
  std::string label = "sprites[" + std::to_string(index) + "]";
  if (!sprite.name.empty()) label += " \"" + sprite.name + "\"";
  return label;
}

// Checks one sprite against its picture; the reason when it does not fit.
std::string ProblemWith(const SpriteRecord& sprite, int width, int height) {
  if (sprite.name.empty()) return "has no name";
  // A field left out holds -1, so it fails the same test as a negative one.
  for (const auto& [value, key] : {std::pair{sprite.x, "x"}, std::pair{sprite.y, "y"}})
    if (value < 0) return std::string("has no ") + key + " of 0 or more";
  for (const auto& [value, key] : {std::pair{sprite.w, "w"}, std::pair{sprite.h, "h"}})
    if (value < 1) return std::string("has no ") + key + " of 1 or more";
  // Subtracting the size instead of adding it to x or y cannot overflow, since both sides are at
  // least 1 by now. In a picture 64 wide, a sprite 8 wide may start at 56 at most.
  if (sprite.x > width - sprite.w || sprite.y > height - sprite.h)
    return "reaches outside the " + std::to_string(width) + "x" + std::to_string(height) +
           " picture (" + std::to_string(sprite.x) + "," + std::to_string(sprite.y) + " size " +
           std::to_string(sprite.w) + "x" + std::to_string(sprite.h) + ")";
  if (sprite.border.empty()) return {};
  // The count is settled before the sums below index all four entries.
  if (sprite.border.size() != 4) return "has a border of other than 4 numbers";
  if (std::any_of(sprite.border.begin(), sprite.border.end(), [](int b) { return b < 0; }))
    return "has a negative border";
  // left + right, bottom + top
  if (sprite.border[0] + sprite.border[2] > sprite.w ||
      sprite.border[1] + sprite.border[3] > sprite.h)
    return "has a border wider than the sprite";
  return {};
}

// Expects a record that passed ProblemWith and a sheet at least 1x1, because the sizes are
// divisors here.
Sprite MakeSprite(const SpriteRecord& record, const SheetRecord& sheet) {
  const glm::vec2 size(static_cast<float>(sheet.width), static_cast<float>(sheet.height));
  // The sheet counts rows from the top; a texture's rows run from the bottom.
  const glm::vec2 lowerLeft(static_cast<float>(record.x),
                            static_cast<float>(sheet.height - record.y - record.h));
  Sprite sprite;
  sprite.name = record.name;
  sprite.texture = sheet.texture;
  // In a 128-row picture, a sprite at y 0 and 64 tall starts at row 128 - 0 - 64 = 64 from the
  // bottom, which is 0.5.
  sprite.uv = Rect{lowerLeft / size,
                   glm::vec2(static_cast<float>(record.w), static_cast<float>(record.h)) / size};
  if (record.border.size() == 4)
    sprite.border =
        glm::vec4(record.border[0], record.border[1], record.border[2], record.border[3]);
  return sprite;
}

}  // namespace

std::optional<SpriteSheet> SpriteSheet::Parse(std::string_view text, std::string_view sheetName,
                                              std::string* error) {
  SheetRecord record;
  try {
    // Damaged JSON arrives as an exception and leaves as nullopt with the reader's message.
    Json::ReadInto(text, record);
  } catch (const JsonError& e) {
    Refuse(error, sheetName, e.what());
    return std::nullopt;
  }
  if (!IsPlainFileStem(record.texture)) {
    Refuse(error, sheetName,
           record.texture.empty() ? "names no texture"
                                  : "texture \"" + record.texture + "\" is not a plain file name");
    return std::nullopt;
  }
  // Must precede the sprite loop, which compares against these sizes and divides by them. Absent
  // sizes are -1 and fail here too.
  if (record.width < 1 || record.height < 1) {
    Refuse(error, sheetName, "has no width and height of 1 or more");
    return std::nullopt;
  }
  if (record.sprites.empty()) {
    Refuse(error, sheetName, "lists no sprites");
    return std::nullopt;
  }

  SpriteSheet sheet;
  sheet.textureName_ = record.texture;
  sheet.width_ = record.width;
  sheet.height_ = record.height;
  sheet.sprites_.reserve(record.sprites.size());
  // Holds views of the names inside `record`, which stays unchanged until the loop is done.
  std::unordered_set<std::string_view> names;
  for (std::size_t i = 0; i < record.sprites.size(); ++i) {
    const SpriteRecord& sprite = record.sprites[i];
    std::string problem = ProblemWith(sprite, record.width, record.height);
    // A name is inserted only once its sprite has passed the other checks; a failed insert means
    // it was there already.
    if (problem.empty() && !names.insert(sprite.name).second) problem = "repeats an earlier name";
    if (!problem.empty()) {
      Refuse(error, sheetName, SpriteLabel(i, sprite) + " " + problem);
      return std::nullopt;
    }
    sheet.sprites_.push_back(MakeSprite(sprite, record));
  }
  return sheet;
}

std::optional<SpriteSheet> SpriteSheet::Load(const std::filesystem::path& path,
                                             std::string* error) {
  // A sheet's description is a few kilobytes; a pipe, a device or a huge file is refused.
  constexpr std::size_t kMostSheetBytes = 16 * 1024 * 1024;
  std::string text;
  std::string why;
  if (RegularFile::Read(path, kMostSheetBytes, text, why) != RegularFile::Outcome::Opened) {
    // An empty reason is taken to mean that the file is missing.
    Refuse(error, path.string(), why.empty() ? "cannot be read: it is missing" : why);
    return std::nullopt;
  }
  return Parse(text, path.string(), error);
}

// Parse lets no name in twice, so the first match is the only one. The pointer leads into this
// sheet's own list and must not outlive it.
const Sprite* SpriteSheet::Find(std::string_view name) const {
  for (const Sprite& sprite : sprites_)
    if (sprite.name == name) return &sprite;
  return nullptr;
}

std::shared_ptr<Texture> SpriteSheet::ReadTexture(const std::filesystem::path& folder,
                                                  std::string* error) const {
  const std::filesystem::path path = folder / (textureName_ + ".png");
  std::string why;
  std::shared_ptr<Texture> texture = LoadPng(path, textureName_, &why);
  if (!texture) {
    Refuse(error, textureName_, why);
    return nullptr;
  }
  // The sprites' fractions were worked out from the sheet's size, so another size would shift them
  // all.
  if (texture->width() != width_ || texture->height() != height_) {
    Refuse(error, textureName_,
           path.string() + " is " + std::to_string(texture->width()) + "x" +
               std::to_string(texture->height()) + " but the sheet was cut for " +
               std::to_string(width_) + "x" + std::to_string(height_));
    return nullptr;
  }
  return texture;
}

bool SpriteSheet::LoadTexture(const std::filesystem::path& folder, std::string* error,
                              bool readable) const {
  std::shared_ptr<Texture> texture = ReadTexture(folder, error);
  if (!texture) return false;
  // Set before registering, so the library never holds the picture with the wrong setting.
  texture->SetReadable(readable);
  TextureLibrary::Register(std::move(texture));
  return true;
}

bool LoadSpriteSheet(const std::filesystem::path& jsonPath, SheetTexture texture,
                     std::string* error) {
  return RegisterSpriteSheet(ReadSpriteSheet(jsonPath, texture), texture, error);
}

ReadSheet ReadSpriteSheet(const std::filesystem::path& jsonPath, SheetTexture texture) {
  ReadSheet read;
  read.sheet = SpriteSheet::Load(jsonPath, &read.error);
  // With Skip the picture stays null and the error empty, which is still a success.
  if (!read.sheet || texture == SheetTexture::Skip) return read;
  read.picture = read.sheet->ReadTexture(jsonPath.parent_path(), &read.error);
  // Dropping the sheet lets RegisterSpriteSheet tell any failure from the sheet alone.
  if (!read.picture) read.sheet.reset();
  return read;
}

bool RegisterSpriteSheet(ReadSheet read, SheetTexture texture, std::string* error) {
  if (!read.sheet) {
    if (error) *error = read.error;
    return false;
  }
  // A sheet without a picture means it was skipped, as a failed picture would have taken the sheet
  // with it.
  if (read.picture) {
    read.picture->SetReadable(texture == SheetTexture::Load);
    TextureLibrary::Register(std::move(read.picture));
  }
  SpriteLibrary::Register(*read.sheet);
  return true;
}

}  // namespace engine
