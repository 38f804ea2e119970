/*
 * Checks the camera's pixel, ray and matrix conversions against values worked out by hand and
 * against each other, and then the choice of the main camera. Each test builds a HeadlessWorld
 * before it makes objects, and those that depend on the window's shape set the screen size
 * themselves. The round trips send a pixel out as a ray and bring a point on that ray back, once
 * through WorldToScreenPoint and once through the matrices.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/screen.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Camera* MakeCamera(glm::vec3 position = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f)) {
  SceneObject* o = SceneObject::Create("Camera");
  o->transform().SetPosition(position);
  o->transform().SetEulerAngles(euler);
  return o->AddComponent<Camera>();
}

struct PixelCase {
  glm::vec2 pixel;
  glm::vec2 ndc;  // where the pixel sits on the screen, -1 … 1 on each axis
};

class CameraPixelTest : public testing::TestWithParam<PixelCase> {};

TEST_P(CameraPixelTest, RayLeavesTheNearPlaneThroughThePixel) {
  HeadlessWorld world;
  Screen::SetSize(1280, 720);
  const Camera* camera = MakeCamera();
  // Half of the default 60 degrees. 1280 by 720 is landscape, so the angle is the vertical one and
  // the width follows from the aspect.
  const float halfHeight = std::tan(glm::radians(30.0f));
  const glm::vec3 onNearPlane = glm::vec3(GetParam().ndc.x * halfHeight * 1280.0f / 720.0f,
                                          GetParam().ndc.y * halfHeight, 1.0f) *
                                0.3f;
  const Ray ray = camera->ScreenPointToRay(GetParam().pixel);
  ExpectNear(ray.origin, onNearPlane);
  ExpectNear(ray.direction, glm::normalize(onNearPlane));
}

// The four corners, the centre and one point inside: pixel (960, 180) gives 2 * 960 / 1280 - 1 =
// 0.5 and 2 * 180 / 720 - 1 = -0.5.
INSTANTIATE_TEST_SUITE_P(Camera, CameraPixelTest,
                         testing::Values(PixelCase{{640, 360}, {0, 0}}, PixelCase{{0, 0}, {-1, -1}},
                                         PixelCase{{1280, 0}, {1, -1}},
                                         PixelCase{{0, 720}, {-1, 1}},
                                         PixelCase{{1280, 720}, {1, 1}},
                                         PixelCase{{960, 180}, {0.5f, -0.5f}}));

TEST(CameraTest, CentreRayFollowsAPlacedCamerasForward) {
  HeadlessWorld world;
  const Camera* camera = MakeCamera({1, 2, 3}, {20, 70, 10});
  const Transform& t = camera->transform();
  // Half the width and height is the centre at any screen size, so this test need not set one.
  const Ray ray = camera->ScreenPointToRay({Screen::width() / 2.0f, Screen::height() / 2.0f});
  ExpectNear(ray.direction, t.forward());
  ExpectNear(ray.origin, t.position() + t.forward() * camera->nearClipPlane());
}

TEST(CameraTest, ScreenPointOfARayPointIsItsPixelAndDepth) {
  HeadlessWorld world;
  Screen::SetSize(800, 600);
  Camera* camera = MakeCamera({-2, 1, 4}, {-15, 200, 5});
  camera->SetFieldOfView(45);
  const Transform& t = camera->transform();
  for (const glm::vec2 pixel : {glm::vec2(400, 300), glm::vec2(10, 590), glm::vec2(777, 33)}) {
    for (const float distance : {0.0f, 2.0f, 50.0f}) {
      const Ray ray = camera->ScreenPointToRay(pixel);
      const glm::vec3 point = ray.GetPoint(distance);
      const glm::vec3 screen = camera->WorldToScreenPoint(point);
      EXPECT_NEAR(screen.x, pixel.x, 1e-2f);
      EXPECT_NEAR(screen.y, pixel.y, 1e-2f);
      // Depth runs along the forward axis, so for pixels off the centre it is less than the
      // point's distance from the camera.
      EXPECT_NEAR(screen.z, glm::dot(point - t.position(), t.forward()), 1e-3f);
    }
  }
}

TEST(CameraTest, MatricesAgreeWithScreenMappingInBothWindowShapes) {
  HeadlessWorld world;
  Camera* camera = MakeCamera({3, -1, 2}, {10, -30, 0});
  // The two shapes take different branches of VerticalFieldOfView: aspect 1.78 uses the stored
  // angle as it is, 0.5625 the converted one. Pixel (200, 500) lies inside both windows.
  for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(540, 960)}) {
    Screen::SetSize(size.x, size.y);
    const glm::vec3 worldPoint = camera->ScreenPointToRay({200, 500}).GetPoint(7.0f);
    const glm::vec4 clip = camera->ProjectionMatrix(Camera::ScreenAspect()) * camera->ViewMatrix() *
                           glm::vec4(worldPoint, 1.0f);
    // For this projection clip.w is the camera-space depth, positive for a point in front, so the
    // division keeps the signs.
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    EXPECT_NEAR((ndc.x + 1) * 0.5f * Screen::width(), 200.0f, 1e-2f) << size.x;
    EXPECT_NEAR((ndc.y + 1) * 0.5f * Screen::height(), 500.0f, 1e-2f) << size.x;
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
  }
  // Given in camera space, on the axis at the default near distance of 0.3, which must land on the
  // near end of the depth range.
  const glm::vec4 nearCentre = camera->ProjectionMatrix(1.0f) * glm::vec4(0, 0, 0.3f, 1);
  EXPECT_NEAR(nearCentre.z / nearCentre.w, -1.0f, 1e-5f);
}

// The field of view spans the shorter side: a portrait window sees as far to the sides as a
// landscape one sees up and down, so the block stays in view when the window is turned.
TEST(CameraTest, TheFieldOfViewSpansTheShorterSide) {
  HeadlessWorld world;
  Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  camera->SetFieldOfView(60);
  const float edge = std::tan(glm::radians(30.0f));
  struct Case {
    glm::ivec2 size;
    glm::vec2 pixel;  // the middle of the shorter side's edge
  };
  for (const Case c : {Case{{1280, 720}, {640, 720}}, Case{{540, 960}, {540, 480}}}) {
    Screen::SetSize(c.size.x, c.size.y);
    const glm::vec3 d = camera->ScreenPointToRay(c.pixel).direction;
    // The pixel is centred on the longer side, so one of x and y is about zero and max takes the
    // other. Dividing by z undoes the ray's normalisation and leaves the tangent, 0.577 for both
    // windows.
    EXPECT_NEAR(std::max(d.x, d.y) / d.z, edge, 1e-4f) << c.size.x;
  }
}

TEST(CameraTest, MainIsTheFirstLiveCameraMarkedMain) {
  HeadlessWorld world;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera();
  Camera* second = MakeCamera();
  EXPECT_EQ(Camera::main(), first);
  first->SetIsMain(false);
  EXPECT_EQ(Camera::main(), second);
  // Marked main again, first would win by its place in the list; only its inactive object makes
  // main() pass it over.
  first->SetIsMain(true);
  first->sceneObject().SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // With its object active again, first would be found by main(), so the nullptr after the step
  // shows that destroying it took it off the list. second is still disabled at that point.
  first->sceneObject().SetActive(true);
  Destroy(&first->sceneObject());
  world.Step();
  EXPECT_EQ(Camera::main(), nullptr);
  second->SetEnabled(true);
  EXPECT_EQ(Camera::main(), second);
}

}  // namespace
}  // namespace engine
