/*
 * Tests the interface sheet stored with the assets, as the picture and list that are loaded from
 * disk, rather than one drawn afresh. The fixture loads both before each test, and the tests then
 * read pixels through At, in the list's own coordinates. They check the list, the extruded rings,
 * the nine-slice middles and the colours of clear pixels. The last test redraws the sheet from the
 * emoji font and compares it with the stored one, so it alone needs that font installed.
 */
#include "tools/media/interface/interface_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/json/json.h"
#include "engine/render/png_file.h"
#include "tools/media/common/sprite_sheet_file.h"

namespace media {
namespace {

constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

std::filesystem::path Textures() {
  return std::filesystem::path(LUMARITH_ASSETS_DIR) / "textures";
}

// Binary mode keeps line endings as they are, which the exact comparison with SpriteSheetJson
// needs. A file that cannot be opened gives empty text rather than an error here.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Alike as drawn: equal, or both fully clear.
bool Same(engine::Color32 a, engine::Color32 b) {
  return a == b || (a.a == 0 && b.a == 0);
}

// The committed sheet: its sprite list and its picture, rows top-down like the list's y.
class InterfaceSheetTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can use texture_ without a
  // null check of their own.
  void SetUp() override {
    std::string error;
    texture_ = engine::LoadPng(Textures() / "Interface.png", "Interface", &error);
    ASSERT_NE(texture_, nullptr) << error;
    ASSERT_NO_THROW(
        file_ = engine::Json::Read<SpriteSheetFile>(ReadText(Textures() / "Interface.json")));
  }

  // (x, y) from the top-left, as the sheet file counts.
  engine::Color32 At(int x, int y) const {
    // The texture counts rows from the bottom and the list from the top, so y is flipped: in a
    // picture 512 high, y 0 reads row 511.
    return texture_->GetPixel(x, texture_->height() - 1 - y);
  }

  std::shared_ptr<engine::Texture> texture_;
  SpriteSheetFile file_;
};

TEST_F(InterfaceSheetTest, TheListNamesThePictureAndEverySpriteLiesInsideItWithItsBorders) {
  EXPECT_EQ(file_.texture, kInterfaceTextureName);
  EXPECT_EQ(file_.width, texture_->width());
  EXPECT_EQ(file_.height, texture_->height());
  std::set<std::string> names;
  for (const SpriteSheetEntry& s : file_.sprites) {
    SCOPED_TRACE(s.name);
    EXPECT_TRUE(names.insert(s.name).second) << "named twice";
    EXPECT_GT(s.w, 0);
    EXPECT_GT(s.h, 0);
    EXPECT_GE(s.x, 0);
    EXPECT_GE(s.y, 0);
    EXPECT_LE(s.x + s.w, file_.width);
    EXPECT_LE(s.y + s.h, file_.height);
    // Must be fatal: the lines below index all four borders.
    ASSERT_EQ(s.border.size(), 4u);  // left, bottom, right, top
    // Opposite borders may meet but not cross. Card makes Panel 168 pixels wide (96 plus 36 of
    // shadow room a side) with side borders of 68, and 136 leaves 32 to stretch.
    EXPECT_LE(s.border[0] + s.border[2], s.w);
    EXPECT_LE(s.border[1] + s.border[3], s.h);
  }
  // What the interface asks for by name.
  for (const char* name : {"Panel",
                           "Card",
                           "ButtonPrimary",
                           "ButtonPrimaryHover",
                           "ButtonPrimaryPressed",
                           "ButtonSecondary",
                           "ButtonSecondaryHover",
                           "ButtonSecondaryPressed",
                           "ButtonShape",
                           "ButtonOutline",
                           "SliderTrack",
                           "SliderFill",
                           "SliderHandle",
                           "ToggleOn",
                           "ToggleOff",
                           "IconBacking",
                           "Backdrop",
                           "White",
                           "BackgroundMenu",
                           "BackgroundGame",
                           "IconTrophy",
                           "IconGear",
                           "IconPause",
                           "IconRestart",
                           "IconBook",
                           "IconCoin",
                           "IconGem",
                           "IconChest",
                           "IconPlay",
                           "IconHome",
                           "IconSoundOn",
                           "IconSoundOff",
                           "IconMusic",
                           "IconBack",
                           "IconClose"})
    EXPECT_TRUE(names.contains(name)) << name;
}

TEST_F(InterfaceSheetTest, SpritesAreRingedByTheirOwnEdgeSoFilteringNeverReachesANeighbour) {
  for (const SpriteSheetEntry& s : file_.sprites) {
    SCOPED_TRACE(s.name);
    int strays = 0;
    // Covers the sprite with its ring; the continue below skips the sprite's own pixels, leaving
    // only the ring.
    for (int y = -kSpriteExtrusion; y < s.h + kSpriteExtrusion; ++y) {
      for (int x = -kSpriteExtrusion; x < s.w + kSpriteExtrusion; ++x) {
        if (x >= 0 && y >= 0 && x < s.w && y < s.h) continue;
        // The nearest pixel of the sprite itself, so a ring corner is compared with the sprite's
        // corner pixel.
        const engine::Color32 edge =
            At(s.x + std::clamp(x, 0, s.w - 1), s.y + std::clamp(y, 0, s.h - 1));
        const engine::Color32 ring = At(s.x + x, s.y + y);
        // A clear pixel's colour is the nearest visible one's (checked below), not the edge's.
        if (ring.a != edge.a || (edge.a > 0 && ring != edge)) ++strays;
      }
    }
    // Counting first gives one failure for a bad sprite instead of one for each pixel.
    EXPECT_EQ(strays, 0);
  }
}

TEST_F(InterfaceSheetTest, NineSliceMiddlesAreTheSameAllAlongSoTheyStretchCleanly) {
  for (const SpriteSheetEntry& s : file_.sprites) {
    const int left = s.border[0], bottom = s.border[1], right = s.border[2], top = s.border[3];
    // Each axis is checked only if it has borders. A 48 by 20 Pill has borders of 10 at left and
    // right and none above or below, so columns 10 to 37 must match column 10 while its rows are
    // free to differ.
    if (left + right > 0) {
      // Every column between the left and right borders is the same column.
      for (int y = 0; y < s.h; ++y)
        for (int x = left; x < s.w - right; ++x)
          ASSERT_TRUE(Same(At(s.x + x, s.y + y), At(s.x + left, s.y + y)))
              << s.name << " at " << x << "," << y;
    }
    if (top + bottom > 0) {
      // Rows count from the top, so the loop starts at the top border although the list puts
      // bottom first. For ButtonPrimaryPressed, with 37 at the top and 39 at the bottom of 96, it
      // compares rows 37 to 56.
      for (int y = top; y < s.h - bottom; ++y)
        for (int x = 0; x < s.w; ++x)
          ASSERT_TRUE(Same(At(s.x + x, s.y + y), At(s.x + x, s.y + top)))
              << s.name << " at " << x << "," << y;
    }
  }
}

TEST_F(InterfaceSheetTest, EdgesNeverFringeDark) {
  // A clear pixel beside a visible one of its own sprite carries that neighbour's colour, so a
  // renderer that filters, or premultiplies after filtering, blends nothing dark into the edge.
  int clearBesideVisible = 0;
  for (const SpriteSheetEntry& s : file_.sprites) {
    // The bounds take in the extruded ring, because filtering can read it too; x1 and y1 lie one
    // past the end.
    const int x0 = s.x - kSpriteExtrusion, y0 = s.y - kSpriteExtrusion;
    const int x1 = s.x + s.w + kSpriteExtrusion, y1 = s.y + s.h + kSpriteExtrusion;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const engine::Color32 c = At(x, y);
        if (c.a != 0) continue;
        bool besideVisible = false, sameAsOne = false;
        for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
          // Pixels past the ring belong to another cell or to empty sheet, and their colours say
          // nothing about this sprite.
          if (nx < x0 || ny < y0 || nx >= x1 || ny >= y1) continue;
          const engine::Color32 n = At(nx, ny);
          if (n.a == 0) continue;
          besideVisible = true;
          // One match is enough, since a clear pixel may touch visible neighbours of different
          // colours and can carry only one of them.
          sameAsOne = sameAsOne || (n.r == c.r && n.g == c.g && n.b == c.b);
        }
        // Clear pixels further from the shape are not checked.
        if (!besideVisible) continue;
        ++clearBesideVisible;
        ASSERT_TRUE(sameAsOne) << s.name << ": a clear pixel at " << x << "," << y
                               << " unlike its visible neighbours";
      }
    }
  }
  // Guards against an empty pass: if the loops met hardly any clear pixels beside visible ones,
  // the assertion inside them would prove little.
  EXPECT_GT(clearBesideVisible, 1000);
  // The white shapes a control tints are white through and through, edges included.
  for (const SpriteSheetEntry& s : file_.sprites) {
    if (s.name != "IconPause" && s.name != "IconClose" && s.name != "ButtonShape" &&
        s.name != "ButtonOutline")
      continue;
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < s.w; ++x) {
        const engine::Color32 c = At(s.x + x, s.y + y);
        // Alpha is left out on purpose of the comparison, so fully clear pixels must be white as
        // well.
        ASSERT_TRUE(c.r == 255 && c.g == 255 && c.b == 255) << s.name << " at " << x << "," << y;
      }
  }
}

// A stale sheet (art changed, media not regenerated) fails here: run tools/make-media.sh.
TEST_F(InterfaceSheetTest, TheCommittedSheetIsWhatTheToolDraws) {
  // Without the font there is nothing to redraw from, so the test is skipped instead of failing;
  // the other tests still run.
  if (!std::filesystem::exists(kEmojiFont)) GTEST_SKIP() << kEmojiFont << " is not installed";
  std::string error;
  const auto emoji = FontFace::Open(kEmojiFont, &error);
  ASSERT_NE(emoji, nullptr) << error;
  const auto sheet = DrawInterfaceSheet(*emoji, &error);
  ASSERT_TRUE(sheet) << error;
  // The list must match to the character, so any moved, resized or renamed sprite fails here
  // before the pixels are compared.
  EXPECT_EQ(SpriteSheetJson(kInterfaceTextureName, *sheet),
            ReadText(Textures() / "Interface.json"));
  const engine::Texture drawn = sheet->ToTexture(kInterfaceTextureName);
  // Equal sizes must hold before the loop, which uses one index for both pixel arrays. Both are
  // engine textures with the same row order, so no flip is needed.
  ASSERT_EQ(drawn.width(), texture_->width());
  ASSERT_EQ(drawn.height(), texture_->height());
  int largest = 0;
  for (std::size_t i = 0; i < drawn.pixels().size(); ++i) {
    const engine::Color32 a = drawn.pixels()[i], b = texture_->pixels()[i];
    // Keeps the largest difference in any one channel over the whole sheet. The subtraction is
    // done in int, so 3 - 5 gives -2 and counts as 2 instead of wrapping round.
    largest = std::max({largest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                        std::abs(a.a - b.a)});
  }
  // A difference of 2 in a channel passes and 3 fails, so the picture has a little slack where the
  // list has none.
  EXPECT_LE(largest, 2);
}

}  // namespace
}  // namespace media
