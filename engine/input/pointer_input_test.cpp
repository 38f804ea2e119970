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
  explicit PointerProbe(std::string& journal) : journal_(journal) {}
  void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
  void OnDrag(const PointerEventData& e) override { Note("drag", e); }

 private:
  void Note(const char* what, const PointerEventData& e) {
    journal_ += sceneObject().name() + ":" + what + "@" + std::to_string(int(e.position.x)) + " ";
  }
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
  world.Drag(kCentre, kCentre + glm::vec2(300, 0), 1);
  EXPECT_EQ(journal, "box:down@640 box:drag@940 box:up@940 ");
}

TEST(PointerInputTest, NearestParentWithHandlerHearsThePress) {
  HeadlessWorld world;
  World3D scene;
  std::string journal;
  SceneObject* holder = SceneObject::Create("holder");
  SceneObject::Create("root")->AddComponent<PointerProbe>(journal);
  holder->SetParent(world.Find("root"));
  scene.box->SetParent(holder);
  holder->AddComponent<PointerProbe>(journal);
  world.PointerDown(kCentre);
  EXPECT_EQ(journal, "holder:down@640 ");
}

struct CoverCase {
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
  SceneObject* cover =
      testing::MakeImage("cover", testing::MakeCanvas("canvas"), {600, 300}, {100, 100});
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
  testing::MakeImage("cover", testing::MakeCanvas("canvas"), {0, 0}, {1280, 720});
  world.Click(kCentre);
  EXPECT_EQ(journal, "");
}

TEST(PointerInputTest, PollingFollowsTheDeliveredEvents) {
  HeadlessWorld world;
  world.PointerDown({10, 20});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  world.PointerMove({30, 40});
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(30, 40));
  world.PointerUp({30, 40});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

}  // namespace
}  // namespace engine
