#include <gtest/gtest.h>

#include "tools/media/common/image.h"
#include "tools/media/common/resample.h"
#include "tools/media/common/shapes.h"

namespace media {
namespace {

engine::Color32 Byte(int r, int g, int b, int a) {
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
          static_cast<std::uint8_t>(a)};
}

TEST(MediaImageTest,
     ATextureUnpremultipliesKeepsTheUprightLookAndNeverStoresBlackUnderClearPixels) {
  Image image(3, 2);
  image.at(0, 0) = Premultiply({1, 0, 0, 0.5f});  // top left: half-clear red
  image.at(2, 1) = Premultiply({0, 0, 1, 1});     // bottom right: blue
  const engine::Texture texture = ToTexture(image, "t");
  // Texture rows run bottom-up: the top-left pixel is (0, height - 1).
  EXPECT_EQ(texture.GetPixel(0, 1), Byte(255, 0, 0, 128));
  EXPECT_EQ(texture.GetPixel(2, 0), Byte(0, 0, 255, 255));
  // Clear pixels carry the colour of the nearest visible one, never black.
  EXPECT_EQ(texture.GetPixel(1, 1), Byte(255, 0, 0, 0));
  EXPECT_EQ(texture.GetPixel(2, 1), Byte(0, 0, 255, 0));

  const Image back = FromTexture(texture);
  EXPECT_NEAR(back.at(0, 0).r, 128.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(back.at(0, 0).a, 128.0f / 255.0f, 1e-6f);
}

TEST(MediaImageTest, OverAndTheOpaqueBoundsFollowTheVisiblePixels) {
  Image image(8, 8);
  image.at(2, 3) = Premultiply({1, 1, 1, 1});
  image.at(5, 6) = Premultiply({1, 1, 1, 0.5f});
  const PixelBounds bounds = OpaqueBounds(image);
  EXPECT_EQ(bounds.x, 2);
  EXPECT_EQ(bounds.y, 3);
  EXPECT_EQ(bounds.width, 4);
  EXPECT_EQ(bounds.height, 4);
  EXPECT_EQ(OpaqueBounds(Image(4, 4)).width, 0);

  const Pixel half = Over(Premultiply({0, 0, 0, 0.5f}), Premultiply({1, 1, 1, 1}));
  EXPECT_FLOAT_EQ(half.r, 0.5f);
  EXPECT_FLOAT_EQ(half.a, 1.0f);
}

TEST(MediaResampleTest, ShrinkingKeepsFlatColourAveragesDetailAndAddsNoDarkFringe) {
  // A flat colour stays exactly itself.
  Image flat(64, 64);
  for (Pixel& p : flat.pixels()) p = Premultiply({0.2f, 0.6f, 0.9f, 1});
  const Image small = Resample(flat, 0, 0, 64, 64, 16, 16);
  EXPECT_NEAR(small.at(8, 8).g, 0.6f, 1e-4f);
  EXPECT_NEAR(small.at(8, 8).a, 1.0f, 1e-4f);

  // Pixel-sized stripes shrunk four times become their average: the filter widens with the
  // scale instead of picking every fourth pixel.
  Image stripes(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) stripes.at(x, y) = Premultiply({x % 2 ? 1.0f : 0.0f, 0, 0, 1});
  EXPECT_NEAR(Resample(stripes, 0, 0, 64, 64, 16, 16).at(8, 8).r, 0.5f, 0.02f);

  // A white square on clear: every pixel of the shrunk edge is still white once unpremultiplied.
  Image square(64, 64);
  for (int y = 16; y < 48; ++y)
    for (int x = 16; x < 48; ++x) square.at(x, y) = Premultiply({1, 1, 1, 1});
  const engine::Texture edge = ToTexture(Resample(square, 0, 0, 64, 64, 21, 21), "edge");
  for (const engine::Color32& c : edge.pixels()) {
    if (c.a > 0) {
      EXPECT_GE(c.r, 254) << int(c.a);
    }
  }
}

TEST(MediaResampleTest, ABlurKeepsTheAmountOfPaintAndGrowsByItsMargin) {
  Image dot(5, 5);
  dot.at(2, 2) = Premultiply({1, 1, 1, 1});
  const Image blurred = GaussianBlur(dot, 1.5f, 6);
  ASSERT_EQ(blurred.width(), 17);
  float total = 0;
  for (const Pixel& p : blurred.pixels()) total += p.a;
  EXPECT_NEAR(total, 1.0f, 1e-3f);
  EXPECT_GT(blurred.at(8, 8).a, blurred.at(10, 8).a);
  EXPECT_FLOAT_EQ(blurred.at(10, 8).a, blurred.at(6, 8).a);
}

TEST(MediaShapesTest, CoverageIsHalfOnTheEdgeFullInsideAndTheEdgeKeepsTheShapeColour) {
  const Distance box = RoundedBox({16, 16}, {8, 8}, 3);
  EXPECT_LT(box({16, 16}), -7.9f);
  EXPECT_NEAR(box({24, 16}), 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(Coverage(0), 0.5f);
  EXPECT_FLOAT_EQ(Coverage(-3), 1.0f);
  EXPECT_FLOAT_EQ(Coverage(3), 0.0f);
  // A rounded corner lies inside the square corner it rounds off.
  EXPECT_GT(box({23.5f, 23.5f}), 0.0f);

  const Colour coral = Hex("#FF7A59");
  Image image(32, 32);
  Paint(image, Circle({16, 16}, 9.3f), Flat(coral));
  const engine::Texture texture = ToTexture(image, "c");
  int partial = 0;
  for (const engine::Color32& c : texture.pixels()) {
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0x7A);
    EXPECT_EQ(c.b, 0x59);
    if (c.a > 0 && c.a < 255) ++partial;
  }
  EXPECT_GT(partial, 20);  // the edge is antialiased, not stair-stepped
}

TEST(MediaShapesTest, StrokesArcsAndTrianglesAreInsideWhereTheyShouldBe) {
  const Distance arc = Arc({0, 0}, 10, 0, 90, 2);  // from +x round to +y (down on screen)
  EXPECT_LT(arc({7.07f, 7.07f}), 0.0f);
  EXPECT_GT(arc({-7.07f, -7.07f}), 0.0f);
  EXPECT_NEAR(arc({11, 0}), 0.0f, 1e-4f);
  const Distance triangle = Triangle({0, 0}, {10, 0}, {0, 10}, 0);
  EXPECT_LT(triangle({2, 2}), 0.0f);
  EXPECT_GT(triangle({8, 8}), 0.0f);
  EXPECT_LT(Capsule({0, 0}, {10, 0}, 4)({5, 1.9f}), 0.0f);
  EXPECT_GT(Outline(Circle({0, 0}, 10), 2)({0, 0}), 0.0f);
}

TEST(MediaColourTest, HexColoursReadExactlyAndTyposStopTheRun) {
  EXPECT_EQ(Hex("#FF7A59"), (Colour{1.0f, 0x7A / 255.0f, 0x59 / 255.0f, 1.0f}));
  EXPECT_FLOAT_EQ(Hex("#00000080").a, 128.0f / 255.0f);
  for (const char* bad : {"FF7A59", "#FF7A5", "#GG7A59", ""})
    EXPECT_THROW(Hex(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace media
