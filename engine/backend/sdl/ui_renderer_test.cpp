#include "engine/backend/sdl/ui_renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/app/screen.h"
#include "engine/backend/sdl/gl_texture_cache.h"
#include "engine/backend/sdl/testing/offscreen_context.h"
#include "engine/backend/sdl/testing/ui_test_art.h"
#include "engine/backend/sdl/ui_batch.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_test_scene.h"

namespace engine {

// For readable failures: gtest finds it beside Color32.
static std::ostream& operator<<(std::ostream& out, Color32 c) {
  // The channels are bytes, which a stream would print as characters without the casts.
  return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

namespace sdl {
namespace {

using engine::testing::MakeCanvas;
using engine::testing::MakeImage;
using testing::MakeLabel;
using testing::OffscreenContext;
using testing::RegisterPicture;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

const std::filesystem::path kFonts = std::filesystem::path(LUMARITH_ASSETS_DIR) / "fonts";

// Where a picture has ink brighter than the background; nullopt when it has none.
std::optional<Rect> InkBounds(const Texture& picture, const Rect& within, int threshold = 80) {
  // The bounds start inside out, so when no pixel passes the threshold hi stays below lo and the
  // result is nullopt.
  glm::vec2 lo(1e9f);
  glm::vec2 hi(-1e9f);
  for (int y = static_cast<int>(within.min.y); y < static_cast<int>(within.max().y); ++y)
    for (int x = static_cast<int>(within.min.x); x < static_cast<int>(within.max().x); ++x) {
      const Color32 c = picture.GetPixel(x, y);
      // The brightest channel decides, so pure red or blue counts as ink as much as white does.
      if (std::max({c.r, c.g, c.b}) < threshold) continue;
      lo = glm::min(lo, glm::vec2(x, y));
      // The upper bound is exclusive: a lone pixel at (5, 7) gives a rectangle from (5, 7) to (6,
      // 8), one pixel in size.
      hi = glm::max(hi, glm::vec2(x + 1, y + 1));
    }
  if (hi.x < lo.x) return std::nullopt;
  return Rect::FromMinMax(lo, hi);
}

class UiRendererTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    context_ = std::make_unique<OffscreenContext>();
    std::string error;
    ASSERT_TRUE(context_->Open(kWidth, kHeight, &error)) << error;
  }
  static void TearDownTestSuite() { context_.reset(); }

  void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
    // Under the address sanitizer the leak check at exit stops with a fatal error (it cannot
    // suspend the driver's threads) in some of these cases, a different few each run: no leak is
    // reported, but the run fails. They run in every other build.
    GTEST_SKIP() << "the leak check cannot stop the driver's threads here";
#endif
    ASSERT_TRUE(context_->isOpen());
    context_->Resize(kWidth, kHeight);
    NewWorld();
    std::string error;
    ASSERT_TRUE(renderer_.Init(context_->dialect(), kFonts, &error)) << error;
  }
  void TearDown() override {
    renderer_.Shutdown();
  }

  // A fresh runtime with nothing in it, for the next case of a table.
  void NewWorld() {
    world_.reset();
    world_.emplace();
    Screen::SetSize(context_->width(), context_->height());
  }

  // Clears to black and draws the interface, with its lean shaders made ready first as the
  // window makes them ready (unless a test looks at the frames before that).
  void Draw() {
    for (int pass = 0; pass < 2; ++pass) {
      while (readyLeanShaders_ && renderer_.WantsWarmUp()) renderer_.WarmUp();
      context_->Clear({0, 0, 0, 1});
      renderer_.Draw(context_->width(), context_->height());
      ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
      // A picture new to the lean shader is drawn again as a window at rest would draw it next.
      if (!readyLeanShaders_ || !renderer_.WantsWarmUp()) break;
    }
  }
  Color32 At(int x, int y) const {
    return context_->PixelAt(x, y);
  }

  static Image* ImageOf(SceneObject* o) {
    return o->GetComponent<Image>();
  }

  std::optional<World> world_;
  UiRenderer renderer_;
  bool readyLeanShaders_ = true;
  static inline std::unique_ptr<OffscreenContext> context_;
};

// Alpha is left out of the comparison. The byte channels are promoted to int before subtracting,
// so a difference can be negative and abs sees the true distance.
MATCHER_P2(IsNear, expected, tolerance, "") {
  return std::abs(arg.r - expected.r) <= tolerance && std::abs(arg.g - expected.g) <= tolerance &&
         std::abs(arg.b - expected.b) <= tolerance;
}

TEST_F(UiRendererTest, AnImagesColourFillsExactlyItsRectangle) {
  SceneObject* canvas = MakeCanvas("canvas");
  // Covers the pixels x 20 to 69 and y 30 to 69; the points checked below include two opposite
  // corners and the first pixels outside, such as x = 19 and x = 70.
  ImageOf(MakeImage("plain", canvas, {20, 30}, {50, 40}))->SetColor({1, 0, 0, 1});
  // A sprite of the right half of a red | blue picture, tinted: the tint multiplies its colour.
  RegisterPicture("halves", 2, 1, [](int x, int) { return x == 0 ? kRed : kWhite; });
  Image* tinted = ImageOf(MakeImage("tinted", canvas, {100, 30}, {50, 40}));
  tinted->SetSprite(Sprite{"right", "halves", Rect{{0.5f, 0.0f}, {0.5f, 1.0f}}});
  tinted->SetColor({0, 1, 0, 1});
  Image* grey = ImageOf(MakeImage("grey", canvas, {180, 30}, {50, 40}));
  grey->SetSprite(Sprite{"red", "halves", Rect{{0.0f, 0.0f}, {0.5f, 1.0f}}});
  grey->SetMaterial(std::string(Image::kGreyScaleMaterial));
  Draw();

  for (auto [x, y] : {std::pair{20, 30}, {69, 69}, {45, 50}}) EXPECT_EQ(At(x, y), kRed) << x;
  for (auto [x, y] : {std::pair{19, 50}, {70, 50}, {45, 29}, {45, 70}})
    EXPECT_EQ(At(x, y), kBlack) << x << "," << y;
  EXPECT_THAT(At(125, 50), IsNear(kGreen, 1));
  // Red in grey is its luma: 0.299 of full.
  EXPECT_THAT(At(205, 50), IsNear((Color32{76, 76, 76, 255}), 2));
  // The plain image opens a batch without a picture and the sprites then give it theirs, so all
  // three share one draw.
  EXPECT_EQ(renderer_.drawCallsLastFrame(), 1);
}

// Checks the border at two canvas scales, because its size on screen has to follow the scale: 8
// units are 8 pixels at scale 1 and 16 at scale 2.
TEST_F(UiRendererTest, NineSliceCornersKeepTheirSizeWhenThePanelStretches) {
  Sprite sprite{"slices", "slices", Rect{{0, 0}, {1, 1}}, glm::vec4(8.0f)};
  struct Case {
    float scale;  // canvas units to pixels
    glm::vec2 size;
  };
  for (const Case c : {Case{1.0f, {200, 120}}, Case{2.0f, {120, 80}}}) {
    SCOPED_TRACE(c.scale);
    NewWorld();
    // 24 × 24: 8-pixel red corners, green edges, blue middle.
    RegisterPicture("slices", 24, 24, [](int x, int y) {
      const bool edgeX = x < 8 || x >= 16;
      const bool edgeY = y < 8 || y >= 16;
      return edgeX && edgeY ? kRed : (edgeX || edgeY) ? kGreen : kBlue;
    });
    SceneObject* canvas = MakeCanvas("canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution(glm::vec2(kWidth, kHeight) / c.scale);
    ImageOf(MakeImage("panel", canvas, {4, 4}, c.size))->SetSprite(sprite);
    Draw();
    // At scale 2 the corner is 16 pixels and the panel starts at 8, ending at x = 8 + 240 = 248
    // and y = 8 + 160 = 168. x0 serves both axes because the panel sits at (4, 4).
    const int corner = static_cast<int>(8 * c.scale);
    const int x0 = static_cast<int>(4 * c.scale);
    const int x1 = x0 + static_cast<int>(c.size.x * c.scale);
    const int y1 = x0 + static_cast<int>(c.size.y * c.scale);
    EXPECT_EQ(At(x0 + 1, x0 + 1), kRed);
    EXPECT_EQ(At(x0 + corner - 2, x0 + corner - 2), kRed);
    EXPECT_EQ(At(x1 - corner + 1, y1 - corner + 1), kRed);
    // A stretched picture would carry the red far past the corner.
    EXPECT_LT(At(x0 + corner * 2, x0 + 1).r, 128);
    EXPECT_EQ(At((x0 + x1) / 2, x0 + 1), kGreen);        // the bottom edge stretches
    EXPECT_EQ(At(x0 + 1, (x0 + y1) / 2), kGreen);        // the left edge too
    EXPECT_EQ(At((x0 + x1) / 2, (x0 + y1) / 2), kBlue);  // and the middle both ways
    EXPECT_EQ(At(x1 + 1, y1 + 1), kBlack);
  }
}

TEST_F(UiRendererTest, TheFillAmountCutsTheImageWhereItsMethodSays) {
  struct Case {
    FillMethod method;
    float amount;
    std::vector<std::pair<int, int>> filled;  // points of the 100 × 100 image at (0, 0)
    std::vector<std::pair<int, int>> empty;
  };
  // Points sit close to either side of the cuts: a quarter of 100 pixels ends at x = 25, between
  // 23 and 27. Among the radial ones, (90, 40) lies 104 degrees clockwise from the top, just past
  // a quarter, and (10, 40) at 256 degrees is just short of three quarters.
  const Case cases[] = {
      {FillMethod::Horizontal, 0.25f, {{5, 50}, {23, 90}}, {{27, 50}, {90, 10}}},
      {FillMethod::Vertical, 0.5f, {{50, 5}, {90, 48}}, {{50, 52}, {10, 95}}},
      // Clockwise from twelve o'clock: a quarter is the upper right.
      {FillMethod::Radial360, 0.25f, {{60, 90}, {90, 60}}, {{40, 90}, {90, 40}, {10, 10}}},
      {FillMethod::Radial360, 0.5f, {{90, 10}, {60, 95}}, {{40, 95}, {10, 10}}},
      {FillMethod::Radial360, 0.75f, {{10, 10}, {10, 40}}, {{10, 60}, {40, 90}}},
      {FillMethod::Radial360, 0.0f, {}, {{50, 50}, {90, 90}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " at " + std::to_string(c.amount));
    NewWorld();
    Image* image = ImageOf(MakeImage("bar", MakeCanvas("canvas"), {0, 0}, {100, 100}));
    image->SetType(ImageType::Filled);
    image->SetFillMethod(c.method);
    image->SetFillAmount(c.amount);
    Draw();
    for (auto [x, y] : c.filled) EXPECT_EQ(At(x, y), kWhite) << x << "," << y;
    for (auto [x, y] : c.empty) EXPECT_EQ(At(x, y), kBlack) << x << "," << y;
  }
}

TEST_F(UiRendererTest, CanvasGroupAlphaMultipliesEverythingBelowIt) {
  SceneObject* canvas = MakeCanvas("canvas");
  SceneObject* half = MakeImage("half", canvas, {0, 0}, {100, 100});
  half->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  SceneObject* quarter = MakeImage("quarter", half, {20, 20}, {20, 20});
  // The child's group multiplies its parent's, 0.5 × 0.5 = 0.25, while the label below has no
  // group of its own and draws at 0.5.
  quarter->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  ImageOf(quarter)->SetColor({0, 0, 0, 1});  // black at a quarter over the half-white parent
  MakeLabel(half, "label", "IIII", {50, 10}, {50, 40}, 36.0f);
  Draw();
  EXPECT_THAT(At(10, 10), IsNear((Color32{128, 128, 128, 255}), 2));
  // A quarter of black over the parent's half white: 128 × 3/4.
  EXPECT_THAT(At(30, 30), IsNear((Color32{96, 96, 96, 255}), 2));
  // White text at half alpha over half white never gets brighter than 3/4 white.
  const auto picture = context_->ReadPixels();
  // Looks for a pixel fully inside a stroke, since the blended edges of a glyph come out darker:
  // 0.5 + 0.5 × 0.5 = 0.75, and 0.75 of 255 is 191.
  int brightest = 0;
  for (int y = 10; y < 50; ++y)
    for (int x = 50; x < 100; ++x) brightest = std::max<int>(brightest, picture->GetPixel(x, y).r);
  EXPECT_NEAR(brightest, 191, 3);
}

TEST_F(UiRendererTest, TheCanvasOfHigherSortOrderDrawsOnTop) {
  // Both sort orders are tried with the same order of creation, so the result cannot come from
  // which canvas was made first.
  for (const bool redHigher : {true, false}) {
    NewWorld();
    SceneObject* first = MakeCanvas("first", redHigher ? 5 : 1);
    SceneObject* second = MakeCanvas("second", redHigher ? 1 : 5);
    ImageOf(MakeImage("red", first, {10, 10}, {60, 60}))->SetColor({1, 0, 0, 1});
    ImageOf(MakeImage("blue", second, {40, 40}, {60, 60}))->SetColor({0, 0, 1, 1});
    Draw();
    EXPECT_EQ(At(50, 50), redHigher ? kRed : kBlue);
  }
}

TEST_F(UiRendererTest, TextDrawsInkInsideItsRectangleWhereTheAlignmentSays) {
  const Rect box{{40, 60}, {240, 120}};
  struct Case {
    TextAnchor alignment;
    glm::vec2 inkCentre;  // fractions of the box
  };
  std::optional<float> inkHeight;
  for (const Case c :
       {Case{TextAnchor::UpperLeft, {0.0f, 1.0f}}, Case{TextAnchor::MiddleCenter, {0.5f, 0.5f}},
        Case{TextAnchor::LowerRight, {1.0f, 0.0f}}}) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    NewWorld();
    MakeLabel(MakeCanvas("canvas"), "label", "Hello", box.min, box.size, 32.0f, c.alignment);
    Draw();
    const std::optional<Rect> ink =
        InkBounds(*context_->ReadPixels(), Rect{{0, 0}, {kWidth, kHeight}});
    ASSERT_TRUE(ink);
    EXPECT_GE(ink->min.x, box.min.x);
    EXPECT_GE(ink->min.y, box.min.y);
    EXPECT_LE(ink->max().x, box.max().x);
    EXPECT_LE(ink->max().y, box.max().y);
    // Pinned to the side the alignment names, within the face's side bearings and line gap.
    const glm::vec2 slack = box.size - ink->size;
    // Places the ink within the free space: 0 is flush left or bottom, 1 flush right or top. Ink
    // 80 wide in the 240-wide box leaves 160, so ink starting 80 from the left gives 0.5.
    const glm::vec2 at = (ink->min - box.min) / slack;
    EXPECT_NEAR(at.x, c.inkCentre.x, 0.08f);
    EXPECT_NEAR(at.y, c.inkCentre.y, 0.15f);
    // The same word at the same size must be equally tall in each case: alignment may move the
    // glyphs but not change how they are rasterised.
    if (inkHeight) {
      EXPECT_EQ(*inkHeight, ink->height());
    }
    inkHeight = ink->height();
  }
}

TEST_F(UiRendererTest, ColourTagsColourTheirRunAndTheRestTakesTheLabelsColour) {
  Text* label = MakeLabel(MakeCanvas("canvas"), "label", "<color=#FF0000>MM</color>MM", {10, 10},
                          {300, 100}, 40.0f, TextAnchor::MiddleLeft);
  label->SetColor({0, 0, 1, 1});
  Draw();
  const auto picture = context_->ReadPixels();
  const std::optional<Rect> ink = InkBounds(*picture, Rect{{0, 0}, {kWidth, kHeight}}, 40);
  ASSERT_TRUE(ink);
  const int y = static_cast<int>(ink->center().y);
  int reds = 0;
  int blues = 0;
  for (int x = static_cast<int>(ink->min.x); x < static_cast<int>(ink->max().x); ++x) {
    const Color32 c = picture->GetPixel(x, y);
    // Both halves hold the same two letters, so the centre of the ink parts red from blue.
    const bool left = x < ink->center().x;
    // A pixel of the wrong colour for its side takes 100 off, so even a few strays outweigh the
    // right ones. Faint edge pixels meet neither threshold.
    if (c.r > 200 && c.b < 50) reds += left ? 1 : -100;
    if (c.b > 200 && c.r < 50) blues += left ? -100 : 1;
  }
  EXPECT_GT(reds, 4);
  EXPECT_GT(blues, 4);
}

// An outlined label rings every glyph in its outline's colour, as wide as asked, beneath the
// glyphs' own ink; it fades with the label.
TEST_F(UiRendererTest, AnOutlineRingsTheGlyphsBeneathTheirInkAndFadesWithTheLabel) {
  Text* label = MakeLabel(MakeCanvas("canvas"), "label", "HI", {40, 40}, {240, 160}, 80.0f,
                          TextAnchor::MiddleCenter);
  label->SetColor({1, 1, 1, 1});
  const auto inkOf = [&](auto keep) {
    const auto picture = context_->ReadPixels();
    glm::vec2 lo(1e9f), hi(-1e9f);
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (!keep(picture->GetPixel(x, y))) continue;
        ++count;
        lo = glm::min(lo, glm::vec2(x, y));
        hi = glm::max(hi, glm::vec2(x + 1, y + 1));
      }
    return std::make_pair(count, Rect::FromMinMax(lo, hi));
  };
  const auto white = [](Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  const auto red = [](Color32 c) { return c.r > 200 && c.g < 60 && c.b < 60; };
  Draw();
  const auto [plainWhite, plainInk] = inkOf(white);
  EXPECT_EQ(inkOf(red).first, 0) << "no outline asked for, none drawn";

  label->SetOutline({1, 0, 0, 1}, 4.0f);
  Draw();
  const auto [ringed, ring] = inkOf(red);
  const auto [outlinedWhite, outlinedInk] = inkOf(white);
  EXPECT_GT(ringed, 100);
  // Beneath the glyphs: their own ink is all still there, and the ring reaches out round it.
  EXPECT_NEAR(outlinedWhite, plainWhite, plainWhite / 20);
  EXPECT_NEAR(ring.min.x, outlinedInk.min.x - 4.0f, 1.5f);
  EXPECT_NEAR(ring.max().x, outlinedInk.max().x + 4.0f, 1.5f);
  EXPECT_NEAR(ring.min.y, outlinedInk.min.y - 4.0f, 1.5f);
  EXPECT_NEAR(ring.max().y, outlinedInk.max().y + 4.0f, 1.5f);

  label->SetColor({1, 1, 1, 0});
  Draw();
  EXPECT_EQ(inkOf(red).first, 0) << "a faded label takes its ring with it";
}

// The batch holds a few thousand quads, what the busiest screens draw; a frame with more draws
// the rest in further draws of the same frame, none left out.
TEST_F(UiRendererTest, AFrameOfMoreQuadsThanTheBatchHoldsDrawsEveryOne) {
  SceneObject* canvas = MakeCanvas("canvas");
  const int count = 2 * UiBatch::kMaxQuads + 100;
  ASSERT_LE(count, kWidth * kHeight);
  for (int i = 0; i < count; ++i) {
    const glm::vec2 at(float(i % kWidth), float(i / kWidth));
    ImageOf(MakeImage("dot", canvas, at, {1, 1}))->SetColor({1, 0, 0, 1});
  }
  Draw();
  EXPECT_EQ(renderer_.quadsLastFrame(), count);
  EXPECT_GE(renderer_.drawCallsLastFrame(), 3);
  int red = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) red += At(x, y).r > 128 ? 1 : 0;
  EXPECT_EQ(red, count);
}

TEST_F(UiRendererTest, AScreenOfManyImagesAndLabelsIsAHandfulOfDraws) {
  RegisterPicture("Sheet", 8, 8, [](int, int) { return kWhite; });
  RegisterPicture("Designs", 8, 8, [](int, int) { return kGreen; });
  SceneObject* canvas = MakeCanvas("canvas");
  SceneObject* overlay = MakeCanvas("overlay", 10);
  for (int i = 0; i < 120; ++i) {
    const glm::vec2 at(float(i % 12) * 26, float(i / 12) * 24);
    Image* image = ImageOf(MakeImage("tile", canvas, at, {24, 22}));
    image->SetSprite(Sprite{"tile", "Sheet"});
    if (i % 3 == 0) ImageOf(MakeImage("plain", canvas, at, {4, 4}))->SetColor({1, 0, 0, 1});
    MakeLabel(canvas, "label", std::to_string(i), at, {24, 22}, 12.0f);
  }
  ImageOf(MakeImage("icon", overlay, {0, 0}, {32, 32}))->SetSprite(Sprite{"icon", "Designs"});
  MakeLabel(overlay, "title", "<b>Score</b> <size=150%>1234</size>", {40, 200}, {200, 40}, 20.0f);
  Draw();
  // One sheet for the whole first canvas, text and plain rectangles included; the overlay's
  // design picture is the one switch.
  EXPECT_EQ(renderer_.drawCallsLastFrame(), 2);
  // Counts 120 tiles, 40 plain rectangles (every third i) and one digit for each of 120 labels;
  // the numbers with more digits and the title push the total over.
  EXPECT_GT(renderer_.quadsLastFrame(), 120 + 40 + 120);

  // A canvas switching pictures at every image costs a draw per switch, and no more.
  NewWorld();
  SceneObject* mixed = MakeCanvas("mixed");
  // Each label joins the draw of the image before it, so only the 12 images, alternating between
  // two pictures, cost draws.
  for (int i = 0; i < 6; ++i) {
    ImageOf(MakeImage("a", mixed, {float(i) * 30, 0}, {20, 20}))->SetSprite(Sprite{"a", "Sheet"});
    MakeLabel(mixed, "label", "x", {float(i) * 30, 30}, {20, 20}, 12.0f);
    ImageOf(MakeImage("b", mixed, {float(i) * 30, 60}, {20, 20}))
        ->SetSprite(Sprite{"b", "Designs"});
  }
  // A sprite holds its picture's name, which is looked up in Draw, so registering after the scene
  // is built is in time.
  RegisterPicture("Sheet", 8, 8, [](int, int) { return kWhite; });
  RegisterPicture("Designs", 8, 8, [](int, int) { return kGreen; });
  Draw();
  EXPECT_EQ(renderer_.drawCallsLastFrame(), 12);
}

// Under a software renderer a texture sample is most of what a pixel costs, and the screens
// that cost most are layers over the whole window: a backdrop, a dimming sheet, a panel.
TEST_F(UiRendererTest, ABackdropADimmingSheetAndAPanelSampleOnlyTheTexturesTheyShow) {
  RegisterPicture("Sheet", 8, 8, [](int, int) { return kWhite; });
  SceneObject* canvas = MakeCanvas("canvas");
  ImageOf(MakeImage("backdrop", canvas, {0, 0}, {kWidth, kHeight}))
      ->SetSprite(Sprite{"backdrop", "Sheet"});
  MakeLabel(canvas, "title", "Compendium", {0, 200}, {kWidth, 40}, 20.0f);
  Image* sheet = ImageOf(MakeImage("dimming", canvas, {0, 0}, {kWidth, kHeight}));
  sheet->SetColor({0, 0, 0, 0.5f});
  ImageOf(MakeImage("panel", canvas, {60, 40}, {200, 120}))->SetSprite(Sprite{"panel", "Sheet"});
  MakeLabel(canvas, "label", "Buy", {60, 40}, {200, 30}, 16.0f);
  ImageOf(MakeImage("dot", canvas, {70, 140}, {4, 4}))->SetColor({1, 0, 0, 1});
  Draw();

  // One sample a pixel for the backdrop and the panel, none for the dimming sheet, and the
  // text's own boxes: well under a sample a pixel more than the two pictures' pixels.
  const long window = long{kWidth} * kHeight;
  const long panel = 200L * 120L;
  EXPECT_LE(renderer_.texelSamplesLastFrame(), window + panel + window / 8);
  // And it looks as it did: the panel's white, the window's white dimmed to half, the dot red.
  EXPECT_EQ(At(160, 100), kWhite);
  EXPECT_THAT(At(10, 180), IsNear((Color32{128, 128, 128, 255}), 1));
  EXPECT_EQ(At(71, 141), kRed);
}

// Each kind of quad looks the same whether it draws alone as a large one or small among
// quads of other kinds, where one shader draws them all.
TEST_F(UiRendererTest, AQuadLooksTheSameAloneAndAmongQuadsOfOtherKinds) {
  // One colour throughout, so that filtering gives the same at every place.
  RegisterPicture("Sheet", 2, 2, [](int, int) { return Color32{200, 120, 40, 180}; });
  struct Case {
    const char* name;
    bool picture;
    bool grey;
    glm::vec4 color;
  };
  const Case cases[] = {
      {"plain", false, false, {0.8f, 0.3f, 0.6f, 1.0f}},
      {"plain, half alpha", false, false, {0.2f, 0.9f, 0.4f, 0.5f}},
      {"plain in grey", false, true, {0.8f, 0.3f, 0.6f, 0.7f}},
      {"picture", true, false, {1.0f, 1.0f, 1.0f, 1.0f}},
      {"tinted picture", true, false, {0.5f, 0.8f, 0.3f, 0.6f}},
      {"picture in grey", true, true, {0.9f, 0.7f, 1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    NewWorld();
    SceneObject* canvas = MakeCanvas("canvas");
    const auto add = [&](glm::vec2 at, glm::vec2 size) {
      Image* image = ImageOf(MakeImage(c.name, canvas, at, size));
      if (c.picture) image->SetSprite(Sprite{"sprite", "Sheet"});
      if (c.grey) image->SetMaterial(std::string(Image::kGreyScaleMaterial));
      image->SetColor(c.color);
    };
    add({0, 0}, {160, 160});  // large: a draw of its own
    // Small, between a picture and a label, so that one draw samples both textures.
    ImageOf(MakeImage("before", canvas, {170, 0}, {10, 10}))->SetSprite(Sprite{"b", "Sheet"});
    add({200, 0}, {40, 40});
    MakeLabel(canvas, "label", "Ag", {250, 0}, {60, 40}, 20.0f);
    Draw();
    EXPECT_EQ(At(40, 40), At(210, 10)) << c.name;
    EXPECT_EQ(At(120, 120), At(230, 30)) << c.name;
  }
}

// The first screen shows with the one shader that samples both textures; the lean ones are
// made ready later, one a call, each drawn once where it leaves no mark. A frame looks the same
// before and after; only what it costs changes.
TEST_F(UiRendererTest, TheLeanShadersAreMadeReadyOneACallAndAFrameLooksTheSameBeforeAndAfter) {
  readyLeanShaders_ = false;
  RegisterPicture("Sheet", 8, 8, [](int x, int y) {
    return Color32{static_cast<std::uint8_t>(30 * x), static_cast<std::uint8_t>(30 * y), 90, 255};
  });
  SceneObject* canvas = MakeCanvas("canvas");
  ImageOf(MakeImage("backdrop", canvas, {0, 0}, {kWidth, kHeight}))
      ->SetSprite(Sprite{"backdrop", "Sheet"});
  MakeLabel(canvas, "title", "Compendium", {0, 200}, {kWidth, 40}, 20.0f);
  ImageOf(MakeImage("dimming", canvas, {0, 0}, {kWidth, kHeight}))->SetColor({0, 0, 0, 0.5f});
  Image* panel = ImageOf(MakeImage("panel", canvas, {60, 40}, {200, 120}));
  panel->SetSprite(Sprite{"panel", "Sheet"});
  panel->SetMaterial(std::string(Image::kGreyScaleMaterial));
  MakeLabel(canvas, "label", "Buy", {60, 40}, {200, 30}, 16.0f);
  ImageOf(MakeImage("dot", canvas, {70, 140}, {4, 4}))->SetColor({1, 0, 0, 0.6f});
  const auto frame = [this] {
    std::vector<Color32> pixels;
    for (int y = 0; y < kHeight; y += 3)
      for (int x = 0; x < kWidth; x += 3) pixels.push_back(At(x, y));
    return pixels;
  };

  EXPECT_EQ(renderer_.programsCompiled(), 1);
  Draw();
  const std::vector<Color32> before = frame();
  const long window = long{kWidth} * kHeight;
  EXPECT_GE(renderer_.texelSamplesLastFrame(), 2 * window);  // both textures at every pixel

  renderer_.AllowWarmUps(false);  // something moves
  EXPECT_FALSE(renderer_.WantsWarmUp());
  renderer_.AllowWarmUps(true);
  // The three lean shaders, then the lean picture shader with the picture the frame drew (its
  // machine code depends on the picture's kind too).
  for (const int compiled : {2, 3, 4, 4}) {
    ASSERT_TRUE(renderer_.WantsWarmUp());
    renderer_.WarmUp();  // over the frame drawn, uncleared
    EXPECT_EQ(renderer_.programsCompiled(), compiled);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  EXPECT_FALSE(renderer_.WantsWarmUp());
  EXPECT_EQ(frame(), before);  // the unseen draws left no mark

  Draw();
  EXPECT_EQ(frame(), before);
  const long panelPixels = 200L * 120L;
  EXPECT_LE(renderer_.texelSamplesLastFrame(), window + panelPixels + window / 8);
}

TEST_F(UiRendererTest, AResizedWindowLaysOutAtOnceAndTextIsRasterisedAtItsNewSize) {
  SceneObject* canvas = MakeCanvas("canvas");
  canvas->AddComponent<CanvasScaler>()->SetReferenceResolution({kWidth, kHeight});
  ImageOf(MakeImage("quarter", canvas, {0, 0}, {kWidth / 2, kHeight / 2}))->SetColor({0, 0, 1, 1});
  MakeLabel(canvas, "label", "Hg", {kWidth / 2, kHeight / 2}, {kWidth / 2, kHeight / 2}, 24.0f);
  std::optional<Rect> inkBefore;
  // Scene and renderer are kept between the two sizes, so the second pass finds a label laid out
  // for the first and must lay it out again.
  for (const int scale : {1, 2}) {
    context_->Resize(kWidth * scale, kHeight * scale);
    Screen::SetSize(kWidth * scale, kHeight * scale);
    Draw();
    EXPECT_EQ(At(kWidth * scale / 2 - 2, kHeight * scale / 2 - 2), kBlue);
    EXPECT_EQ(At(kWidth * scale / 2 + 2, kHeight * scale / 2 - 2), kBlack);
    const auto picture = context_->ReadPixels();
    // Looks only at the upper right quarter, where the label is, since the blue image would count
    // as ink too.
    const std::optional<Rect> ink =
        InkBounds(*picture, Rect{glm::vec2(kWidth, kHeight) * float(scale) / 2.0f,
                                 glm::vec2(kWidth, kHeight) * float(scale) / 2.0f});
    ASSERT_TRUE(ink);
    if (inkBefore) {
      EXPECT_NEAR(ink->height() / inkBefore->height(), 2.0f, 0.1f);
      // Rasterised at 48 px, not 24 px stretched: the edges are as sharp as before, with pixels
      // of full ink where a stretched glyph would only have blur.
      int solid = 0;
      for (int y = int(ink->min.y); y < int(ink->max().y); ++y)
        for (int x = int(ink->min.x); x < int(ink->max().x); ++x)
          solid += picture->GetPixel(x, y).r == 255;
      EXPECT_GT(solid, 100);
    }
    inkBefore = ink;
  }
}

TEST_F(UiRendererTest, AMissingPictureIsOneWarningAndAPlainRectangle) {
  LogCapture capture;
  Image* image = ImageOf(MakeImage("icon", MakeCanvas("canvas"), {0, 0}, {20, 20}));
  image->SetSprite(Sprite{"Gear", "NoSuchSheet"});
  image->SetColor({0, 1, 0, 1});
  Draw();
  // The second frame meets the missing name again; a count of one shows that it did not log again.
  Draw();
  EXPECT_EQ(At(10, 10), kGreen);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "NoSuchSheet"));
}

TEST_F(UiRendererTest, APictureIsUploadedAgainWhenItChangesOrIsReplaced) {
  const auto picture = RegisterPicture("Sheet", 4, 4, [](int, int) { return kRed; });
  Image* image = ImageOf(MakeImage("icon", MakeCanvas("canvas"), {0, 0}, {20, 20}));
  image->SetSprite(Sprite{"icon", "Sheet"});
  Draw();
  EXPECT_EQ(At(10, 10), kRed);

  std::vector<Color32> green(16, kGreen);
  // The same Texture object gets new pixels, so a cache that went by the object alone would still
  // show red.
  picture->SetPixels(0, 0, 4, 4, green);
  picture->Apply();
  Draw();
  EXPECT_EQ(At(10, 10), kGreen);

  // Another texture under the same name, as a reload of the sheet registers.
  RegisterPicture("Sheet", 4, 4, [](int, int) { return kBlue; });
  // The renderer still remembers the name `Sheet` from the last frame, but Draw lets go of the
  // held texture first, so the library is asked again and the new one appears.
  Draw();
  EXPECT_EQ(At(10, 10), kBlue);
}

// A picture only drawn (the interface sheet in the window) is made unreadable: it draws with its
// alpha premultiplied as a readable one does, and its memory copy goes once uploaded. One the 3D
// view holds (the design atlas) is drawn from the 3D view's copy.
TEST_F(UiRendererTest, AnUnreadablePictureDrawsAsItsReadableSelfAndFreesItsMemoryCopy) {
  GlTextureCache scene;
  renderer_.ShareTextures(scene);
  constexpr Color32 kHalfRed{255, 0, 0, 128};
  const auto readable = RegisterPicture("Readable", 4, 4, [&](int, int) { return kHalfRed; });
  const auto drawnOnly = RegisterPicture("DrawnOnly", 4, 4, [&](int, int) { return kHalfRed; });
  drawnOnly->SetReadable(false);
  const auto atlas = RegisterPicture("Atlas", 4, 4, [](int, int) { return kGreen; });
  atlas->SetReadable(false);
  scene.Get(atlas);
  ASSERT_FALSE(atlas->hasPixels());

  SceneObject* canvas = MakeCanvas("canvas");
  ImageOf(MakeImage("a", canvas, {0, 0}, {20, 20}))->SetSprite(Sprite{"a", "Readable"});
  ImageOf(MakeImage("b", canvas, {40, 0}, {20, 20}))->SetSprite(Sprite{"b", "DrawnOnly"});
  ImageOf(MakeImage("c", canvas, {80, 0}, {20, 20}))->SetSprite(Sprite{"c", "Atlas"});
  Draw();
  EXPECT_THAT(At(10, 10), IsNear((Color32{128, 0, 0, 255}), 1)) << "premultiplied over black";
  EXPECT_EQ(At(50, 10), At(10, 10));
  EXPECT_EQ(At(90, 10), kGreen);
  EXPECT_TRUE(readable->hasPixels());
  EXPECT_FALSE(drawnOnly->hasPixels());
  // Later frames draw from what was uploaded.
  Draw();
  EXPECT_EQ(At(50, 10), At(10, 10));
  renderer_.Shutdown();
  scene.Clear();
}

TEST_F(UiRendererTest, AMissingFontIsAClearErrorFromInit) {
  UiRenderer other;
  std::string error;
  EXPECT_FALSE(other.Init(context_->dialect(), "/nonexistent-fonts", &error));
  // The body face is loaded first, so its path is the one reported.
  EXPECT_NE(error.find("/nonexistent-fonts/Inter-Regular.otf"), std::string::npos) << error;
}

}  // namespace
}  // namespace sdl
}  // namespace engine
