// lumarith_make_interface FOLDER [--emoji-font FILE]
//
// Draws the interface art and writes the sheet FOLDER/Interface.png with its sprite list
// FOLDER/Interface.json (FOLDER is assets/textures in the repository). The same fonts give the
// same files, byte for byte.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/png_file.h"
#include "tools/media/common/sprite_sheet_file.h"
#include "tools/media/common/tool_options.h"
#include "tools/media/interface/interface_art.h"

namespace {

constexpr const char* kTool = "lumarith_make_interface";

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kTool, message.c_str());
  return 1;
}

// Through a temporary file renamed into place, like the picture, so that a failed run never
// leaves half a sheet file beside a whole picture.
bool WriteText(const std::filesystem::path& path, const std::string& text, std::string* error) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      *error = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code problem;
  std::filesystem::rename(temporary, path, problem);
  if (problem) *error = "cannot rename " + temporary.string() + ": " + problem.message();
  return !problem;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = media::ParseToolOptions(
      argc, argv, {{"emoji-font", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"}}, &error);
  if (!options) return Fail(error + "\nusage: " + kTool + " FOLDER [--emoji-font FILE]");
  const auto emoji = media::FontFace::Open(options->values.at("emoji-font"), &error);
  if (!emoji) return Fail(error);
  const auto packed = media::DrawInterfaceSheet(*emoji, &error);
  if (!packed) return Fail(error);
  const media::PackedSheet& sheet = *packed;
  const std::filesystem::path textures = options->folder;
  std::filesystem::create_directories(textures);
  if (!engine::SavePng(textures / "Interface.png", sheet.ToTexture(media::kInterfaceTextureName),
                       &error) ||
      !WriteText(textures / "Interface.json",
                 media::SpriteSheetJson(media::kInterfaceTextureName, sheet), &error))
    return Fail(error);
  std::printf("%s: %zu sprites on a %dx%d sheet into %s\n", kTool, sheet.sprites.size(),
              sheet.picture.width(), sheet.picture.height(), (textures / "Interface.png").c_str());
  return 0;
}
