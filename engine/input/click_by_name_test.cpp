/*
 * Checks that clicking an object by name goes through the same obstacles a real pointer would
 * meet. Each test makes a HeadlessWorld, then a Scene with one button and one cube, and reads the
 * click counts of their Tap components. The refusal cases alter that scene first, then expect a
 * false result, a warning with the reason and no clicks at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_test_scene.h"

namespace engine {
namespace {

// Counts clicks and presses on whatever it sits on, interface or 3D.
class Tap : public Component, public IPointerClickHandler {
 public:
  int clicks = 0;
  void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

// A button on a canvas and a tappable cube in front of the camera, off to the left.
struct Scene {
  // Needs a world to exist already, so the tests declare the HeadlessWorld first.
  Scene() {
    SceneObject::Create("camera")->AddComponent<Camera>();
    cube = SceneObject::Create("cube");
    cube->transform().SetPosition({-2, 0, 10});
    cube->AddComponent<BoxCollider>();
    cubeTaps = cube->AddComponent<Tap>();
    canvas = testing::MakeCanvas("canvas");
    button = testing::MakeImage("play", canvas, {1000, 100}, {200, 80});
    button->AddComponent<Button>();
    buttonTaps = button->AddComponent<Tap>();
    // It covers the whole button, so a click on "play" lands on this child and must still count
    // for the button.
    testing::MakeImage("label", button, {0, 0}, {200, 80});  // a child taking the pointer
  }
  SceneObject* canvas;
  SceneObject* cube;
  SceneObject* button;
  Tap* cubeTaps;
  Tap* buttonTaps;
};

TEST(ClickByNameTest, ClicksInterfaceAndCubesThroughThePointer) {
  HeadlessWorld world;
  Scene scene;
  EXPECT_TRUE(world.ClickByName("play"));
  EXPECT_EQ(scene.buttonTaps->clicks, 1);
  EXPECT_TRUE(world.ClickByName("cube"));
  EXPECT_EQ(scene.cubeTaps->clicks, 1);
}

struct RefusalCase {
  // Becomes part of the test's name, where gtest allows only letters, digits and underscores.
  const char* name;
  const char* target;
  // Applied to the fresh scene before the click; null leaves the scene as built.
  std::function<void(Scene&)> change;
  const char* reason;
};

class ClickByNameRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ClickByNameRefusalTest, RefusesAndClicksNothing) {
  const RefusalCase& c = GetParam();
  HeadlessWorld world;
  Scene scene;
  if (c.change) c.change(scene);
  // Started after the scene is built and changed, so it records only what is logged from here on.
  LogCapture log;
  EXPECT_FALSE(world.ClickByName(c.target));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reason));
  // The counts only go up, so a sum of zero means that neither object was clicked.
  EXPECT_EQ(scene.buttonTaps->clicks + scene.cubeTaps->clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ClickByNameRefusalTest,
    ::testing::Values(
        RefusalCase{"Missing", "nowhere", nullptr, "no such object"},
        RefusalCase{"Inactive", "play", [](Scene& s) { s.button->SetActive(false); }, "inactive"},
        RefusalCase{"InactiveParent", "play", [](Scene& s) { s.canvas->SetActive(false); },
                    "inactive"},
        RefusalCase{"CoveredByLaterSibling", "play",
                    [](Scene& s) {
                      // Added to the canvas after the button and spanning 1280 by 720 from the
                      // corner, so it lies over the button's place at (1000, 100).
                      testing::MakeImage("sheet", s.canvas, {0, 0}, {1280, 720});
                    },
                    "covered"},
        RefusalCase{"CubeUnderInterface", "cube",
                    [](Scene& s) {
                      // The same sheet hides the cube, since the interface takes the pointer
                      // before 3D objects do.
                      testing::MakeImage("sheet", s.canvas, {0, 0}, {1280, 720});
                    },
                    "covered"},
        RefusalCase{"CubeBehindCamera", "cube",
                    [](Scene& s) {
                      // The camera stays where it was created and sees the cube at z = 10, so z =
                      // -10 puts it behind.
                      s.cube->transform().SetPosition({0, 0, -10});
                    },
                    "not on screen"},
        RefusalCase{"NeitherInterfaceNorCollider", "camera", nullptr, "not on screen"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine
