/*
 * Checks sheets first as JSON text parsed in memory, then as files loaded into the libraries, and
 * last as files read in one step and registered in another. The file tests share a fixture that
 * gives each a fresh folder and HeadlessWorld, into which the test writes the JSON and picture it
 * needs. Expecting 0 sprites or no texture relies on nothing being left over from an earlier test.
 */
#include "engine/ui/sprite_sheet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>

#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/render/png_file.h"
#include "engine/render/texture_library.h"
#include "engine/testing/temp_folder.h"
#include "engine/ui/sprite_library.h"

namespace engine {
namespace {

// The file tests use this sheet too, so a 256x128 picture matches it and a 128x128 one does not.
// Panel has a border and lies at the top; Dot has four zeros for a border and lies at the bottom.
constexpr std::string_view kSheet = R"({
  "texture": "Interface", "width": 256, "height": 128,
  "sprites": [
    {"name": "Panel", "x": 0, "y": 0, "w": 96, "h": 64, "border": [24, 16, 24, 16]},
    {"name": "Dot", "x": 128, "y": 96, "w": 32, "h": 32, "border": [0, 0, 0, 0]}
  ]})";

TEST(SpriteSheetTest, CutsNamedSpritesWithTheirPlaceTurnedToTextureFractions) {
  std::string error;
  const auto sheet = SpriteSheet::Parse(kSheet, "Interface.json", &error);
  ASSERT_TRUE(sheet) << error;
  EXPECT_EQ(sheet->textureName(), "Interface");
  ASSERT_EQ(sheet->sprites().size(), 2u);

  const Sprite* panel = sheet->Find("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->texture, "Interface");
  // The sheet's top-left corner is the texture's top rows: 64 px tall at the top of 128.
  EXPECT_EQ(panel->uv.min, glm::vec2(0.0f, 0.5f));
  // 96 of 256 pixels wide and 64 of 128 tall.
  EXPECT_EQ(panel->uv.size, glm::vec2(96.0f / 256.0f, 0.5f));
  EXPECT_EQ(panel->border, glm::vec4(24, 16, 24, 16));
  EXPECT_TRUE(panel->hasBorder());

  const Sprite* dot = sheet->Find("Dot");
  ASSERT_NE(dot, nullptr);
  // x is 128 / 256 = 0.5; y is 128 - 96 - 32 = 0 rows from the bottom.
  EXPECT_EQ(dot->uv.min, glm::vec2(0.5f, 0.0f));  // the bottom rows
  EXPECT_FALSE(dot->hasBorder());
  EXPECT_EQ(sheet->Find("Absent"), nullptr);
}

TEST(SpriteSheetTest, ADamagedSheetIsRefusedWithWhatIsWrongAndWhere) {
  // Leaves the sprite list open; each case that uses it closes it with "]}".
  const std::string head = R"({"texture": "Interface", "width": 64, "height": 64, "sprites": [)";
  // Supplies the name, so that a case spells out only the fields it is about.
  const auto sprite = [](std::string_view fields) {
    return std::string(R"({"name": "Panel", )") + std::string(fields) + "}";
  };
  // `text` owns its string because most cases are joined from pieces; `says` is a fragment the
  // error must contain.
  struct Case {
    std::string text;
    std::string_view says;
  };
  // The cases with a bad texture name or a zero width list no sprites either, so their expected
  // words also fix the order of the checks: texture, size, then list. The numbers sit just past a
  // limit: x 60 + 8 is 68 in a picture of 64, and borders 4 + 5 are 9 on a sprite 8 wide.
  const Case cases[] = {
      {R"({"texture": "Interface", "width": 64,)", "malformed"},
      {R"(["a list"])", "object"},
      {R"({"width": 64, "height": 64, "sprites": [{"name": "A", "x": 0, "y": 0, "w": 1, "h": 1}]})",
       "names no texture"},
      {R"({"texture": "../secrets", "width": 64, "height": 64, "sprites": []})",
       "not a plain file name"},
      {R"({"texture": "Interface", "width": 0, "height": 64, "sprites": []})", "width"},
      {head + "]}", "lists no sprites"},
      {head + sprite(R"("x": "0", "y": 0, "w": 8, "h": 8)") + "]}", "sprites[0].x"},
      {head + sprite(R"("y": 0, "w": 8, "h": 8)") + "]}", "sprites[0] \"Panel\" has no x"},
      {head + sprite(R"("x": 0, "y": 0, "w": 0, "h": 8)") + "]}", "has no w"},
      {head + sprite(R"("x": 60, "y": 0, "w": 8, "h": 8)") + "]}", "reaches outside the 64x64"},
      {head + sprite(R"("x": 0, "y": 60, "w": 8, "h": 8)") + "]}", "reaches outside"},
      {head + sprite(R"("x": 0, "y": 0, "w": 8, "h": 8, "border": [1, 1, 1])") + "]}",
       "other than 4"},
      {head + sprite(R"("x": 0, "y": 0, "w": 8, "h": 8, "border": [1, -1, 1, 1])") + "]}",
       "negative border"},
      {head + sprite(R"("x": 0, "y": 0, "w": 8, "h": 8, "border": [4, 0, 5, 0])") + "]}",
       "wider than the sprite"},
      {head + R"({"x": 0, "y": 0, "w": 8, "h": 8}]})", "sprites[0] has no name"},
      {head + sprite(R"("x": 0, "y": 0, "w": 8, "h": 8)") + "," +
           sprite(R"("x": 8, "y": 0, "w": 8, "h": 8)") + "]}",
       "sprites[1] \"Panel\" repeats"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SpriteSheet::Parse(c.text, "Broken.json", &error)) << c.text;
    // The message must name the sheet as well as the fault, since a caller may load several.
    EXPECT_NE(error.find("Broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos)
        << "expected \"" << c.says << "\" in: " << error;
  }
}

class SpriteSheetFileTest : public ::testing::Test {
 protected:
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before
  // any test reads it.
  void Write(std::string_view text) { std::ofstream(folder.path() / "Interface.json") << text; }
  void WritePicture(int width, int height) {
    Texture picture("Interface", width, height);
    // Texture rows run from the bottom, so the top row is height - 1.
    picture.SetPixel(0, height - 1, {255, 0, 0, 255});  // the sheet's top-left pixel
    ASSERT_TRUE(SavePng(folder.path() / "Interface.png", picture));
  }
  std::filesystem::path json() const { return folder.path() / "Interface.json"; }

  HeadlessWorld world;
  TempFolder folder{"lumarith-sheet"};
};

TEST_F(SpriteSheetFileTest, LoadingRegistersTheSpritesByNameAndThePictureByTextureName) {
  Write(kSheet);
  WritePicture(256, 128);
  std::string error;
  ASSERT_TRUE(LoadSpriteSheet(json(), SheetTexture::Load, &error)) << error;

  const std::shared_ptr<Texture> texture = TextureLibrary::Find("Interface");
  ASSERT_NE(texture, nullptr);
  // Row 127 is the top of 128, so the marked pixel shows that saving and loading kept the picture
  // upright.
  EXPECT_EQ(texture->GetPixel(0, 127), (Color32{255, 0, 0, 255}));
  ASSERT_NE(SpriteLibrary::Find("Panel"), nullptr);
  EXPECT_EQ(SpriteLibrary::Get("Dot").texture, "Interface");
  EXPECT_EQ(SpriteLibrary::Count(), 2u);
  EXPECT_TRUE(texture->readable());

  // The window only draws the sheet: its picture is registered to go from memory once uploaded.
  ASSERT_TRUE(LoadSpriteSheet(json(), SheetTexture::LoadToDrawOnly, &error)) << error;
  // Looked up again, because `texture` still holds what the first load registered.
  const std::shared_ptr<Texture> drawnOnly = TextureLibrary::Find("Interface");
  ASSERT_NE(drawnOnly, nullptr);
  EXPECT_FALSE(drawnOnly->readable());
  EXPECT_EQ(drawnOnly->GetPixel(0, 127), (Color32{255, 0, 0, 255})) << "until it is uploaded";
}

TEST_F(SpriteSheetFileTest, APictureOfAnotherSizeOrNoneRegistersNothing) {
  Write(kSheet);
  std::string error;
  // Only the JSON exists so far, so the failure comes from the absent PNG.
  EXPECT_FALSE(LoadSpriteSheet(json(), SheetTexture::Load, &error));
  EXPECT_NE(error.find("Interface.png"), std::string::npos) << error;

  // The height agrees and only the width is off, which is enough to refuse it.
  WritePicture(128, 128);
  EXPECT_FALSE(LoadSpriteSheet(json(), SheetTexture::Load, &error));
  EXPECT_NE(error.find("128x128 but the sheet was cut for 256x128"), std::string::npos) << error;
  EXPECT_EQ(TextureLibrary::Find("Interface"), nullptr);
  // The JSON was valid both times, so this shows that a bad picture holds back the sprites as
  // well.
  EXPECT_EQ(SpriteLibrary::Count(), 0u);

  // Without the picture the sprites still register: a test or tool may make the texture itself.
  ASSERT_TRUE(LoadSpriteSheet(json(), SheetTexture::Skip, &error)) << error;
  EXPECT_EQ(SpriteLibrary::Count(), 2u);
}

// Read on a loading thread while the window opens, a sheet is in no library until the main
// thread registers it; a damaged picture registers nothing then, with the reading's reason.
TEST_F(SpriteSheetFileTest, ASheetReadElsewhereIsRegisteredOnlyWhenHandedBack) {
  Write(kSheet);
  WritePicture(256, 128);
  // The path is copied into the task, and get() waits for it, so the reading is over before the
  // libraries are looked at.
  ReadSheet read = std::async(std::launch::async, [path = json()] {
                     return ReadSpriteSheet(path, SheetTexture::LoadToDrawOnly);
                   }).get();
  // Still empty after a successful read: registering is what fills the libraries.
  EXPECT_EQ(TextureLibrary::Find("Interface"), nullptr);
  EXPECT_EQ(SpriteLibrary::Count(), 0u);
  std::string error;
  // `read` is moved from here and not used again.
  ASSERT_TRUE(RegisterSpriteSheet(std::move(read), SheetTexture::LoadToDrawOnly, &error)) << error;
  const std::shared_ptr<Texture> texture = TextureLibrary::Find("Interface");
  ASSERT_NE(texture, nullptr);
  EXPECT_FALSE(texture->readable());
  EXPECT_EQ(texture->GetPixel(0, 127), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(SpriteLibrary::Count(), 2u);
}

TEST_F(SpriteSheetFileTest, ASheetReadElsewhereWithADamagedPictureRegistersNothing) {
  Write(kSheet);
  WritePicture(128, 128);
  std::string error;
  EXPECT_FALSE(
      RegisterSpriteSheet(ReadSpriteSheet(json(), SheetTexture::Load), SheetTexture::Load, &error));
  // The size mismatch was found while reading; the message travels in the ReadSheet and comes out
  // through `error`.
  EXPECT_NE(error.find("128x128 but the sheet was cut for 256x128"), std::string::npos) << error;
  EXPECT_EQ(TextureLibrary::Find("Interface"), nullptr);
  EXPECT_EQ(SpriteLibrary::Count(), 0u);
}

TEST_F(SpriteSheetFileTest, AMissingSheetFileIsAClearError) {
  std::string error;
  // Skip leaves the picture out of it, so the missing JSON alone causes the failure.
  EXPECT_FALSE(LoadSpriteSheet(folder.path() / "Absent.json", SheetTexture::Skip, &error));
  EXPECT_NE(error.find("Absent.json"), std::string::npos) << error;
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

TEST_F(SpriteSheetFileTest, AnUnknownSpriteNameIsAnEmptySpriteAndAWarning) {
  // Must exist before the lookup to catch its warning.
  LogCapture capture;
  // empty() needs both name and texture blank, so the result does not carry the name asked for.
  EXPECT_TRUE(SpriteLibrary::Get("Nowhere").empty());
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Nowhere"));
}

}  // namespace
}  // namespace engine
