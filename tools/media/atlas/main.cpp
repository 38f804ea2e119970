// lumarith_make_atlas ASSETS [--out FOLDER] [--emoji-font FILE] [--display-font FILE]
//
// Draws the design atlas from the cube catalogue under ASSETS and writes it as packed pixels,
// CubesSpritesImage.pixels (the game reads them many times faster than a PNG), and the
// face-down look HiddenCube.png into FOLDER (ASSETS/textures unless given). The same catalogue
// and fonts give the same files, byte for byte.

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/packed_picture.h"
#include "engine/render/png_file.h"
#include "tools/media/atlas/atlas_painter.h"
#include "tools/media/atlas/design_catalogue.h"
#include "tools/media/common/font_face.h"
#include "tools/media/common/tool_options.h"

namespace {

constexpr const char* kTool = "lumarith_make_atlas";
constexpr char32_t kHiddenMark = U'?';

// Returns the exit code along with printing, so main can leave with `return Fail(...)`.
int Fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kTool, message.c_str());
  return 1;
}

bool SaveAtlas(const std::filesystem::path& path, const media::Image& image, std::string* error) {
  return engine::SavePackedPicture(path, media::ToTexture(image, "CubesSpritesImage"), error);
}

bool SavePicture(const std::filesystem::path& path, const media::Image& image,
                 const std::string& name, std::string* error) {
  return engine::SavePng(path, media::ToTexture(image, name), error);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = media::ParseToolOptions(
      argc, argv,
      {{"out", ""},
       {"emoji-font", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"},
       {"display-font", "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"}},
      &error);
  if (!options)
    return Fail(error + "\nusage: " + kTool +
                " ASSETS [--out FOLDER] [--emoji-font FILE] [--display-font FILE]");
  const std::filesystem::path assets = options->folder;

  const auto catalogue = media::LoadDesignCatalogue(assets, &error);
  if (!catalogue) return Fail(error);
  const auto emoji = media::FontFace::Open(options->values.at("emoji-font"), &error);
  if (!emoji) return Fail(error);
  const auto display = media::FontFace::Open(options->values.at("display-font"), &error);
  if (!display) return Fail(error);

  const auto atlas = media::PaintAtlas(*catalogue, *emoji, &error);
  if (!atlas) return Fail(error);
  const auto mark = display->Render(kHiddenMark, 110, &error);
  if (!mark) return Fail(error);

  const std::string& out = options->values.at("out");
  const std::filesystem::path textures =
      out.empty() ? assets / "textures" : std::filesystem::path(out);
  std::filesystem::create_directories(textures);
  const std::filesystem::path atlasPath =
      textures / (std::string("CubesSpritesImage") + engine::kPackedPictureExtension);
  if (!SaveAtlas(atlasPath, *atlas, &error) ||
      !SavePicture(textures / "HiddenCube.png", media::PaintHiddenTile(*mark), "HiddenCube",
                   &error))
    return Fail(error);

  std::size_t designs = 0;
  for (const auto& family : catalogue->families) designs += family.members.size();
  std::printf("%s: %zu designs of %zu families into %s\n", kTool, designs,
              catalogue->families.size(), atlasPath.c_str());
  return 0;
}
