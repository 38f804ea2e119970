/*
 * Checks layout from settings to final screen pixels in a headless world. One table covers
 * anchors, pivots and offsets at scale 1, another the canvas scale for several screen shapes.
 * Separate tests cover what is inherited down the tree: transform scale, a missing RectTransform
 * and a nested canvas.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/headless_world.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_test_scene.h"

namespace engine {
namespace {

using testing::MakeCanvas;

// Compares within a thousandth of a pixel, which absorbs float rounding but not a misplaced edge.
void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 size) {
  EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
  EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
  EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

// One row of the anchor table. Rows are filled by position, so the field order must match them;
// the expected values are screen pixels measured from the lower-left corner.
struct AnchorCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  glm::vec2 expectedMin, expectedSize;
};

class RectLayoutTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(RectLayoutTest, PlacesElementInsideCanvas) {
  const AnchorCase& c = GetParam();
  HeadlessWorld world;
  world.SetScreenSize(1280, 720);
  // The canvas gets no scaler, so one canvas unit is one pixel and the inputs can be compared
  // directly with the expected pixels.
  SceneObject* element = SceneObject::Create("e", MakeCanvas("canvas"));
  auto* rt = element->AddComponent<RectTransform>();
  rt->SetAnchors(c.anchorMin, c.anchorMax);
  rt->SetPivot(c.pivot);
  rt->SetAnchoredPosition(c.anchoredPosition);
  rt->SetSizeDelta(c.sizeDelta);
  ExpectRect(rt->ScreenRect(), c.expectedMin, c.expectedSize);
}

// In UpperRightInset the anchor is at (1280, 720), the offset moves the pivot to (1270, 710), and
// a 100x50 element with its pivot at the upper right starts at (1170, 660). In the last row the
// pivot is the lower-left corner, so the element starts at 640 + 10 = 650 instead of being centred
// there. The row names become test names, so they may hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTest,
    ::testing::Values(
        AnchorCase{"Centred",
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {0, 0},
                   {100, 50},
                   {590, 335},
                   {100, 50}},
        AnchorCase{
            "LowerLeftOffset", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {100, 50}},
        AnchorCase{"UpperRightInset",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -10},
                   {100, 50},
                   {1170, 660},
                   {100, 50}},
        AnchorCase{"StretchedWithMargin",
                   {0, 0},
                   {1, 1},
                   {.5f, .5f},
                   {0, 0},
                   {-20, -20},
                   {10, 10},
                   {1260, 700}},
        AnchorCase{"BottomBar", {0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {0, 80}, {0, 5}, {1280, 80}},
        AnchorCase{"TopLeftPivotOnLowerEdgeAnchor",
                   {0, 1},
                   {0, 1},
                   {0, 1},
                   {0, 0},
                   {200, 100},
                   {0, 620},
                   {200, 100}},
        AnchorCase{"PivotShiftsPositionNotAnchor",
                   {.5f, .5f},
                   {.5f, .5f},
                   {0, 0},
                   {10, 0},
                   {100, 100},
                   {650, 360},
                   {100, 100}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(UiLayoutTest, TransformScaleShrinksElementAndChildrenAboutPivot) {
  HeadlessWorld world;
  world.SetScreenSize(1280, 720);
  SceneObject* panel = SceneObject::Create("panel", MakeCanvas("canvas"));
  testing::Place(panel, {0, 0}, {400, 400});  // pivot at its lower-left corner
  SceneObject* child = SceneObject::Create("child", panel);
  child->AddComponent<RectTransform>()->SetSizeDelta({100, 100});  // centred in the panel

  panel->transform().SetLocalScale(glm::vec3(0.5f));
  ExpectRect(UiLayout::ScreenRectOf(*panel), {0, 0}, {200, 200});
  // Unscaled, the child spans 150 to 250 in the 400-unit panel. Halving about the panel's corner
  // at 0 gives 75 to 125, so its position shrinks along with its size.
  ExpectRect(UiLayout::ScreenRectOf(*child), {75, 75}, {50, 50});

  // The shift of 100 is added whole, giving 100 + 75 = 175; were it scaled by the panel's own 0.5,
  // the child would start at 125.
  panel->transform().SetLocalPosition({100, 0, 0});  // moves in the parent's units
  ExpectRect(UiLayout::ScreenRectOf(*child), {175, 75}, {50, 50});

  // At scale zero both corners map to the same point, so the size can be compared exactly.
  panel->transform().SetLocalScale(glm::vec3(0.0f));
  EXPECT_EQ(UiLayout::ScreenRectOf(*child).size, glm::vec2(0.0f));
}

TEST(UiLayoutTest, ElementWithoutRectTransformFillsItsParent) {
  HeadlessWorld world;
  // No screen size is set: the panel is pinned to the lower-left corner with a fixed size, so the
  // result does not depend on it.
  SceneObject* panel = SceneObject::Create("panel", MakeCanvas("canvas"));
  testing::Place(panel, {30, 40}, {300, 200});
  SceneObject* filler = SceneObject::Create("filler", panel);
  ExpectRect(UiLayout::ScreenRectOf(*filler), {30, 40}, {300, 200});
}

// One row of the scaler table: match 0 follows the width ratio, match 1 the height ratio, and
// values between blend the two.
struct ScalerCase {
  glm::vec2 reference;
  float match;
  glm::ivec2 screen;
  float expectedScale;
};

class CanvasScalerTest : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerTest, BlendsWidthAndHeightFitInLogSpace) {
  const ScalerCase& c = GetParam();
  HeadlessWorld world;
  world.SetScreenSize(c.screen.x, c.screen.y);
  SceneObject* canvas = MakeCanvas("canvas");
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution(c.reference);
  scaler->SetMatchWidthOrHeight(c.match);
  // The expected scales in the table are rounded to five decimals, hence the tolerance.
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), c.expectedScale, 1e-4f);

  // Elements are laid out in canvas units and drawn at the scale.
  SceneObject* e = SceneObject::Create("e", canvas);
  // Offset and size must both grow with the scale: at 2 the element starts at 20 and is 200 pixels
  // wide.
  testing::Place(e, {10, 10}, {100, 100});
  ExpectRect(UiLayout::ScreenRectOf(*e), glm::vec2(10 * c.expectedScale),
             glm::vec2(100 * c.expectedScale));
}

// The scale is the width ratio to the power 1 - match times the height ratio to the power match.
// At 1600x600 the ratios are 2 and 1, so match 0.5 gives the square root of 2. At 1600x300 they
// are 2 and 0.5 and cancel to 1, where a plain average would give 1.25. The last row has ratios of
// about 2.667 and 0.48, weighted 0.076 and 0.924.
INSTANTIATE_TEST_SUITE_P(Matches, CanvasScalerTest,
                         ::testing::Values(ScalerCase{{800, 600}, 0.0f, {800, 600}, 1.0f},
                                           ScalerCase{{800, 600}, 0.0f, {1600, 600}, 2.0f},
                                           ScalerCase{{800, 600}, 1.0f, {1600, 600}, 1.0f},
                                           ScalerCase{{800, 600}, 0.5f, {1600, 600}, 1.41421f},
                                           ScalerCase{{800, 600}, 0.5f, {1600, 300}, 1.0f},
                                           ScalerCase{{480, 1500}, 0.924f, {1280, 720}, 0.54682f}));

TEST(CanvasScalerTest, NestedCanvasUsesRootScale) {
  HeadlessWorld world;
  // Both sides are twice the reference resolution, so the scale is 2 whatever the scaler's match
  // value is.
  world.SetScreenSize(1600, 1200);
  SceneObject* root = MakeCanvas("root");
  root->AddComponent<CanvasScaler>()->SetReferenceResolution({800, 600});
  // The nested canvas has neither a scaler nor a RectTransform: it must take its scale from the
  // root and fill the root's 800x600 units, which cover the whole 1600x1200 screen. Applying the
  // scale a second time would double that.
  SceneObject* screen = MakeCanvas("screen", 3, root);
  EXPECT_FLOAT_EQ(screen->GetComponent<Canvas>()->scaleFactor(), 2.0f);
  EXPECT_EQ(&screen->GetComponent<Canvas>()->rootCanvas(), root->GetComponent<Canvas>());
  ExpectRect(UiLayout::ScreenRectOf(*screen), {0, 0}, {1600, 1200});
}

}  // namespace
}  // namespace engine
