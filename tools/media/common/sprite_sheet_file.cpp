/*
 * Checks every name before writing any text, then builds the JSON by hand from a sorted list of
 * pointers, leaving the sheet and its sprite order untouched.
 */
#include "tools/media/common/sprite_sheet_file.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

namespace media {
namespace {

// The empty check must come first, since front() needs a character. The casts matter too: the
// cctype functions are undefined for negative char values.
bool IsUpperCamelCase(const std::string& name) {
  if (name.empty() || !std::isupper(static_cast<unsigned char>(name.front()))) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

std::string SpriteSheetJson(const std::string& textureName, const PackedSheet& sheet) {
  if (!IsUpperCamelCase(textureName))
    throw std::invalid_argument("not an UpperCamelCase texture name: " + textureName);
  // These point into the caller's sheet, so they are good only for the length of this call.
  std::vector<const PlacedSprite*> sorted;
  std::set<std::string> names;
  for (const PlacedSprite& sprite : sheet.sprites) {
    if (!IsUpperCamelCase(sprite.name))
      throw std::invalid_argument("not an UpperCamelCase sprite name: " + sprite.name);
    if (!names.insert(sprite.name).second)
      throw std::invalid_argument("two sprites named " + sprite.name);
    sorted.push_back(&sprite);
  }
  std::sort(sorted.begin(), sorted.end(),
            [](const PlacedSprite* a, const PlacedSprite* b) { return a->name < b->name; });

  // Names go in without escaping, which holds only because the checks above let through nothing
  // but letters and digits.
  std::string text = "{\n  \"texture\": \"" + textureName +
                     "\",\n  \"width\": " + std::to_string(sheet.picture.width()) +
                     ",\n  \"height\": " + std::to_string(sheet.picture.height()) +
                     ",\n  \"sprites\": [\n";
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const PlacedSprite& s = *sorted[i];
    text += "    {\"name\": \"" + s.name + "\", \"x\": " + std::to_string(s.x) +
            ", \"y\": " + std::to_string(s.y) + ", \"w\": " + std::to_string(s.width) +
            ", \"h\": " + std::to_string(s.height) + ", \"border\": [" +
            std::to_string(s.border[0]) + ", " + std::to_string(s.border[1]) + ", " +
            std::to_string(s.border[2]) + ", " + std::to_string(s.border[3]) + "]}";
    // JSON allows no comma after the last element.
    text += i + 1 < sorted.size() ? ",\n" : "\n";
  }
  text += "  ]\n}\n";
  return text;
}

}  // namespace media
