/*
 * Drives simulated pointer input through a headless world and checks which scene objects hear it,
 * in what order and where. Probe components append to a std::string that belongs to the test, so
 * one exact comparison covers receivers, order and silence together. Every test creates its
 * HeadlessWorld before any scene object.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/headless/headless_world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/pointer_handlers.h"
#include "engine/ui/ui_test_scene.h"

namespace engine {
namespace {

// Writes every pointer call it hears into a journal, with the event's position.
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IDragHandler {
 public:
  // Holds a reference, so probes on several objects can share one journal and the text shows who
  // heard what first.
  explicit PointerProbe(std::string& journal) : journal_(journal) {}
  void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
  void OnDrag(const PointerEventData& e) override { Note("drag", e); }

 private:
  // Only x is noted, cut to a whole number, and each entry ends in a space that expected strings
  // must include: x 640.0 on `box` gives `box:down@640 `.
  void Note(const char* what, const PointerEventData& e) {
    journal_ += sceneObject().name() + ":" + what + "@" + std::to_string(int(e.position.x)) + " ";
  }
  std::string& journal_;
};

// Writes enter and exit into a journal.
class HoverProbe : public Component, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  explicit HoverProbe(std::string& journal) : journal_(journal) {}
  void OnPointerEnter(const PointerEventData&) override {
    journal_ += sceneObject().name() + ":enter ";
  }
  void OnPointerExit(const PointerEventData&) override {
    journal_ += sceneObject().name() + ":exit ";
  }

 private:
  std::string& journal_;
};

constexpr glm::vec2 kCentre{640, 360};

// A camera at the origin looking down +z at a unit box 10 units away, seen at the centre.
struct World3D {
  World3D() {
    SceneObject::Create("camera")->AddComponent<Camera>();
    box = SceneObject::Create("box");
    box->transform().SetPosition({0, 0, 10});
    box->AddComponent<BoxCollider>();
  }
  SceneObject* box;
};

TEST(PointerInputTest, PressAndReleaseOnColliderReachHandler) {
  HeadlessWorld world;
  World3D scene;
  std::string journal;
  scene.box->AddComponent<PointerProbe>(journal);
  world.Click(kCentre);
  EXPECT_EQ(journal, "box:down@640 box:up@640 box:click@640 ");
}

TEST(PointerInputTest, ReleaseElsewhereGoesToPressedObjectWithoutClick) {
  HeadlessWorld world;
  World3D scene;
  std::string journal;
  scene.box->AddComponent<PointerProbe>(journal);
  // One step of 300 pixels gives a single drag entry at 640 + 300 = 940. The up entry still names
  // the box because the press began there.
  world.Drag(kCentre, kCentre + glm::vec2(300, 0), 1);
  EXPECT_EQ(journal, "box:down@640 box:drag@940 box:up@940 ");
}

TEST(PointerInputTest, NearestParentWithHandlerHearsThePress) {
  HeadlessWorld world;
  World3D scene;
  std::string journal;
  SceneObject* holder = SceneObject::Create("holder");
  // The box has no probe, so the press climbs to its parents. This second, farther probe must stay
  // silent, which shows that the climb stops at the first handler.
  SceneObject::Create("root")->AddComponent<PointerProbe>(journal);
  holder->SetParent(world.Find("root"));
  scene.box->SetParent(holder);
  holder->AddComponent<PointerProbe>(journal);
  world.PointerDown(kCentre);
  EXPECT_EQ(journal, "holder:down@640 ");
}

struct CoverCase {
  // Becomes the test's name suffix, so it must be unique and hold just letters, digits or
  // underscores, as GoogleTest requires.
  const char* name;
  bool coverCatchesPointer;
  const char* expected;
};

class UiCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(UiCoverTest, InterfaceOverColliderTakesThePress) {
  HeadlessWorld world;
  World3D scene;
  std::string journal;
  scene.box->AddComponent<PointerProbe>(journal);
  // Placed at (600, 300) with size 100 by 100, the cover spans x 600 to 700 and y 300 to 400,
  // which holds (640, 360).
  SceneObject* cover =
      testing::MakeImage("cover", testing::MakeCanvas("canvas"), {600, 300}, {100, 100});
  // The cover has its probe in both cases, so this flag alone decides whether the press stops
  // there or reaches the box.
  cover->GetComponent<Image>()->SetRaycastTarget(GetParam().coverCatchesPointer);
  cover->AddComponent<PointerProbe>(journal);
  world.PointerDown(kCentre);
  EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cover, UiCoverTest,
                         ::testing::Values(CoverCase{"Catching", true, "cover:down@640 "},
                                           CoverCase{"NotATarget", false, "box:down@640 "}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PointerInputTest, PlainInterfaceWithoutHandlersStillShieldsTheBlock) {
  HeadlessWorld world;
  World3D scene;
  std::string journal;
  scene.box->AddComponent<PointerProbe>(journal);
  // This image has no probe while the box behind it has one, so an empty journal means the click
  // was not handed on.
  testing::MakeImage("cover", testing::MakeCanvas("canvas"), {0, 0}, {1280, 720});
  world.Click(kCentre);
  EXPECT_EQ(journal, "");
}

// A mouse moving with no button down enters and leaves interface elements one at a time; a
// held pointer, the block, and plain pictures inside an element change nothing.
TEST(PointerInputTest, AHoveringMouseEntersAndLeavesInterfaceElements) {
  HeadlessWorld world;
  World3D scene;
  std::string journal;
  scene.box->AddComponent<HoverProbe>(journal);
  SceneObject* canvas = testing::MakeCanvas("canvas");
  SceneObject* a = testing::MakeImage("a", canvas, {100, 100}, {100, 100});
  a->AddComponent<HoverProbe>(journal);
  testing::MakeImage("icon", a, {10, 10}, {40, 40});  // the nearest hearer is its parent
  testing::MakeImage("b", canvas, {300, 100}, {100, 100})->AddComponent<HoverProbe>(journal);

  struct Step {
    const char* what;
    glm::vec2 to;
    bool held;
    const char* heard;
  };
  // Order matters: each step starts where the previous one left the pointer, so `onto b` expects
  // a's exit before b's enter.
  const Step steps[] = {
      {"onto a", {150, 150}, false, "a:enter "},
      {"within a", {160, 150}, false, ""},
      {"onto a's icon", {120, 120}, false, ""},
      {"onto b", {350, 150}, false, "a:exit b:enter "},
      {"onto the block", kCentre, false, "b:exit "},
      {"held, across a", {150, 150}, true, ""},
      {"held, off a", {700, 150}, true, ""},
      {"released, onto a", {150, 150}, false, "a:enter "},
  };
  bool held = false;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    journal.clear();
    // Press and release happen only when `held` changes: the first held step presses, the second
    // moves with the button still down, and the last releases before it moves.
    if (step.held && !held) world.PointerDown(kCentre);
    if (!step.held && held) world.PointerUp(kCentre);
    held = step.held;
    // Drops whatever the press or release caused, so the comparison covers the move alone.
    journal.clear();
    world.PointerMove(step.to);
    EXPECT_EQ(journal, step.heard);
  }
}

// An element switched off under the mouse is forgotten: back under it, it hears enter again.
TEST(PointerInputTest, AHoveredElementSwitchedOffIsEnteredAfresh) {
  HeadlessWorld world;
  std::string journal;
  SceneObject* a = testing::MakeImage("a", testing::MakeCanvas("canvas"), {100, 100}, {100, 100});
  a->AddComponent<HoverProbe>(journal);
  world.PointerMove({150, 150});
  a->SetActive(false);
  // The mouse moves while `a` is off, at a point still inside its 100 to 200 span. The expected
  // text holds no exit for this.
  world.PointerMove({160, 150});
  a->SetActive(true);
  world.PointerMove({170, 150});
  EXPECT_EQ(journal, "a:enter a:enter ");
}

TEST(PointerInputTest, PollingFollowsTheDeliveredEvents) {
  HeadlessWorld world;
  world.PointerDown({10, 20});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  world.PointerMove({30, 40});
  // The press counts as new only until the move arrives, though the button has not been released.
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(30, 40));
  world.PointerUp({30, 40});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

}  // namespace
}  // namespace engine
