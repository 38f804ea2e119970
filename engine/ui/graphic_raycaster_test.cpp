/*
 * Checks which graphic a screen point hits, and how nested canvas groups add up. Each hit case
 * starts from the same overlapping scene, makes at most one change to it, casts at one point and
 * compares the name of the object hit. The points are chosen where graphics overlap, so a wrong
 * order or a missed filter shows up as another name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/backend/headless/headless_world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/ui_test_scene.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeImage;

// Two canvases: the lower one holds a full-screen backdrop, a panel with a badge on it and a
// later sibling overlapping the panel's corner; the upper one holds a popup.
struct Scene {
  Scene() {
    low = MakeCanvas("low", 0);
    MakeImage("back", low, {0, 0}, {1280, 720});
    panel = MakeImage("panel", low, {0, 0}, {400, 400});
    // Spans 50 to 150 on both axes, inside the panel.
    badge = MakeImage("badge", panel, {50, 50}, {100, 100});
    // Shares the square from 300 to 400 on both axes with the panel.
    MakeImage("later", low, {300, 300}, {200, 200});
    high = MakeCanvas("high", 1);
    // Spans x 600 to 800 and y 300 to 500, with only the backdrop beneath it.
    MakeImage("popup", high, {600, 300}, {200, 200});
  }
  SceneObject* low;
  SceneObject* panel;
  SceneObject* badge;
  SceneObject* high;
};

struct HitCase {
  const char* name;
  // Applied after the scene is built and before the cast; null leaves the scene as it is.
  std::function<void(Scene&)> change;
  glm::vec2 point;
  const char* expected;
};

class GraphicRaycasterTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(GraphicRaycasterTest, HitsTopmostCatchingGraphic) {
  HeadlessWorld world;
  Scene scene;
  if (GetParam().change) GetParam().change(scene);
  GraphicRaycaster raycaster;
  Graphic* hit = raycaster.Raycast(GetParam().point);
  // A miss is given a name too, so that each case can expect a plain string.
  EXPECT_EQ(hit ? hit->sceneObject().name() : std::string("nothing"), GetParam().expected);
}

// At (10, 10) the panel lies over the backdrop, at (60, 60) the badge is added on top, at (350,
// 350) the panel and its later sibling overlap, and at (700, 400) the popup covers the backdrop.
// Where a change takes the top graphic out, the expected name is the next one down; (2000, 2000)
// is beyond the 1280x720 backdrop.
INSTANTIATE_TEST_SUITE_P(
    Order, GraphicRaycasterTest,
    ::testing::Values(
        HitCase{"LaterSiblingOverEarlier", nullptr, {10, 10}, "panel"},
        HitCase{"ChildOverParent", nullptr, {60, 60}, "badge"},
        HitCase{"LaterSiblingOverEarlierSubtree", nullptr, {350, 350}, "later"},
        HitCase{"HigherSortOrderOnTop", nullptr, {700, 400}, "popup"},
        HitCase{"LoweredCanvasGoesBelow",
                [](Scene& s) { s.high->GetComponent<Canvas>()->SetSortingOrder(-1); },
                {700, 400},
                "back"},
        HitCase{"EqualOrderLaterCanvasOnTop",
                [](Scene& s) { s.high->GetComponent<Canvas>()->SetSortingOrder(0); },
                {700, 400},
                "popup"},
        HitCase{"NonTargetLetsPointerThrough",
                [](Scene& s) { s.badge->GetComponent<Image>()->SetRaycastTarget(false); },
                {60, 60},
                "panel"},
        HitCase{"GroupNotBlockingHidesSubtree",
                [](Scene& s) { s.panel->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
                {60, 60},
                "back"},
        HitCase{"NonInteractableGroupStillCatches",
                [](Scene& s) { s.panel->AddComponent<CanvasGroup>()->SetInteractable(false); },
                {60, 60},
                "badge"},
        HitCase{"DisabledGroupHasNoEffect",
                [](Scene& s) {
                  auto* g = s.panel->AddComponent<CanvasGroup>();
                  // Were the disabled group still counted, the hit would be "back", as in the case
                  // where the group does not block.
                  g->SetBlocksRaycasts(false);
                  g->SetEnabled(false);
                },
                {60, 60},
                "badge"},
        HitCase{"InactiveSubtreeIsNotHit",
                [](Scene& s) { s.panel->SetActive(false); },
                {60, 60},
                "back"},
        HitCase{"DisabledCanvasIsNotHit",
                [](Scene& s) { s.high->GetComponent<Canvas>()->SetEnabled(false); },
                {700, 400},
                "back"},
        HitCase{"ScaledToZeroIsNotHit",
                [](Scene& s) { s.badge->transform().SetLocalScale(glm::vec3(0.0f)); },
                {60, 60},
                "panel"},
        HitCase{"OutsideEverything", nullptr, {2000, 2000}, "nothing"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CanvasGroupTest, EffectMultipliesAlphaAndAndsFlagsDownTheTree) {
  HeadlessWorld world;
  SceneObject* outer = MakeCanvas("outer");
  SceneObject* inner = SceneObject::Create("inner", outer);
  // The leaf has no group of its own, so its whole effect comes from the two objects above it.
  SceneObject* leaf = SceneObject::Create("leaf", inner);
  auto* a = outer->AddComponent<CanvasGroup>();
  a->SetAlpha(0.5f);
  auto* b = inner->AddComponent<CanvasGroup>();
  b->SetAlpha(0.5f);
  b->SetInteractable(false);
  const CanvasGroupEffect e = CanvasGroup::EffectOn(*leaf);
  // 0.5 from each group, multiplied.
  EXPECT_FLOAT_EQ(e.alpha, 0.25f);
  // One group refusing is enough, although the outer one allows it.
  EXPECT_FALSE(e.interactable);
  EXPECT_TRUE(e.blocksRaycasts);
  // Effects run down the tree only: the inner group does not reach its parent.
  EXPECT_TRUE(CanvasGroup::EffectOn(*outer).interactable);
}

}  // namespace
}  // namespace engine
