/*
 * Checks how a camera maps between screen pixels, world rays and clip space, and which camera
 * counts as the main one. Each test makes a HeadlessWorld first and then places cameras in it with
 * MakeCamera. The mapping tests hold ScreenPointToRay, WorldToScreenPoint and the two matrices
 * against each other or against angles worked out with plain trigonometry, so a change to one that
 * the others do not follow shows up as a disagreement. The last two tests cover refused frames and
 * the choice of the main camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/app/screen.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Compares per component with an absolute tolerance, so a failure names the axis. The default
// suits unit directions and points near the camera; comparisons in pixels pass a looser 1e-2.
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

// A pixel and the same place in normalised coordinates, worked out by hand for a 1280x720 screen:
// (960, 180) gives 960 / 1280 * 2 - 1 = 0.5 and 180 / 720 * 2 - 1 = -0.5.
struct PixelCase {
  glm::vec2 pixel;
  glm::vec2 ndc;  // where the pixel sits on the screen, -1 … 1 on each axis
};

class CameraPixelTest : public testing::TestWithParam<PixelCase> {};

TEST_P(CameraPixelTest, RayLeavesTheNearPlaneThroughThePixel) {
  HeadlessWorld world;
  Screen::SetSize(1280, 720);
  const Camera* camera = MakeCamera();
  // Half of the default 60 degree vertical field of view; its tangent, about 0.577, is half the
  // picture's height at distance 1.
  const float halfHeight = std::tan(glm::radians(30.0f));
  // The direction through the pixel at z = 1, scaled down to the default near plane at 0.3. The
  // top-right corner comes out at about (0.308, 0.173, 0.3).
  const glm::vec3 onNearPlane = glm::vec3(GetParam().ndc.x * halfHeight * 1280.0f / 720.0f,
                                          GetParam().ndc.y * halfHeight, 1.0f) *
                                0.3f;
  const Ray ray = camera->ScreenPointToRay(GetParam().pixel);
  ExpectNear(ray.origin, onNearPlane);
  // The camera stands unrotated at the origin, so the point on the near plane is also the ray's
  // direction once normalised.
  ExpectNear(ray.direction, glm::normalize(onNearPlane));
}

// The centre and the corners pin the ends of the mapping and the sign of each axis; the last
// pixel, off centre on both axes, checks that it is linear in between.
INSTANTIATE_TEST_SUITE_P(Camera, CameraPixelTest,
                         testing::Values(PixelCase{{640, 360}, {0, 0}}, PixelCase{{0, 0}, {-1, -1}},
                                         PixelCase{{1280, 0}, {1, -1}},
                                         PixelCase{{0, 720}, {-1, 1}},
                                         PixelCase{{1280, 720}, {1, 1}},
                                         PixelCase{{960, 180}, {0.5f, -0.5f}}));

// With the default frame the view axis passes through the middle of the screen, so this ray must
// run along forward whatever the camera's turn. Angles on all three axes make a wrong rotation
// order show.
TEST(CameraTest, CentreRayFollowsAPlacedCamerasForward) {
  HeadlessWorld world;
  const Camera* camera = MakeCamera({1, 2, 3}, {20, 70, 10});
  const Transform& t = camera->transform();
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
  // The centre and two pixels close to opposite corners, where an error in scale is largest.
  for (const glm::vec2 pixel : {glm::vec2(400, 300), glm::vec2(10, 590), glm::vec2(777, 33)}) {
    // Distances count from the ray's origin on the near plane, not from the camera, so 0 tests a
    // point lying exactly on that plane.
    for (const float distance : {0.0f, 2.0f, 50.0f}) {
      const Ray ray = camera->ScreenPointToRay(pixel);
      const glm::vec3 point = ray.GetPoint(distance);
      const glm::vec3 screen = camera->WorldToScreenPoint(point);
      EXPECT_NEAR(screen.x, pixel.x, 1e-2f);
      EXPECT_NEAR(screen.y, pixel.y, 1e-2f);
      // Depth is measured along forward, so it is not simply distance plus near plane: a ray off
      // the centre slants and gains less depth than length.
      EXPECT_NEAR(screen.z, glm::dot(point - t.position(), t.forward()), 1e-3f);
    }
  }
}

TEST(CameraTest, MatricesAgreeWithScreenMapping) {
  HeadlessWorld world;
  Camera* camera = MakeCamera({3, -1, 2}, {10, -30, 0});
  // A point on the ray through a known pixel, so the matrices have to bring it back to (200, 500).
  const glm::vec3 worldPoint = camera->ScreenPointToRay({200, 500}).GetPoint(7.0f);
  const glm::vec4 clip = camera->ProjectionMatrix(Camera::ScreenAspect()) * camera->ViewMatrix() *
                         glm::vec4(worldPoint, 1.0f);
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // Maps -1 … 1 back to pixels: -1 is the left edge, 0 the middle and 1 the full width.
  EXPECT_NEAR((ndc.x + 1) * 0.5f * Screen::width(), 200.0f, 1e-2f);
  EXPECT_NEAR((ndc.y + 1) * 0.5f * Screen::height(), 500.0f, 1e-2f);
  EXPECT_GT(ndc.z, -1.0f);
  EXPECT_LT(ndc.z, 1.0f);
  // A point on the view axis at the default near distance of 0.3. With x and y at 0 the aspect
  // ratio plays no part, and the depth must come out as -1, the near end of the range.
  const glm::vec4 nearCentre = camera->ProjectionMatrix(1.0f) * glm::vec4(0, 0, 0.3f, 1);
  EXPECT_NEAR(nearCentre.z / nearCentre.w, -1.0f, 1e-5f);
}

// Fitted to the narrower side, the angle spans the width of a portrait screen and the height
// of a landscape one; rays, screen points and the projection agree on it.
TEST(CameraTest, AFieldOfViewOnTheNarrowerSideSpansTheWidthOfAPortraitScreen) {
  // The angles run from the view axis to the picture's edge, so a 60 degree field of view appears
  // as 30.
  struct Case {
    glm::vec2 screen;
    FieldOfViewAxis axis;
    float halfWidthDegrees, halfHeightDegrees;
  };
  // Half angles of the side the field of view does not span. Tangents scale with the sides, angles
  // do not: tan 30 * 1280 / 720 is about 1.026, or 45.7 degrees, and tan 30 * 720 / 1280 is about
  // 0.325, or 18 degrees.
  const float tall = glm::degrees(std::atan(std::tan(glm::radians(30.0f)) * 1280 / 720));
  const float narrow = glm::degrees(std::atan(std::tan(glm::radians(30.0f)) * 720 / 1280));
  // The two axis settings agree on the landscape screen and differ only on the portrait one; the
  // square screen is the tie, where either side gives the same answer.
  const Case cases[] = {
      {{1280, 720}, FieldOfViewAxis::Vertical, tall, 30},
      {{720, 1280}, FieldOfViewAxis::Vertical, narrow, 30},
      {{1280, 720}, FieldOfViewAxis::NarrowerSide, tall, 30},
      {{720, 1280}, FieldOfViewAxis::NarrowerSide, 30, tall},
      {{800, 800}, FieldOfViewAxis::NarrowerSide, 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.screen.x << "x" << c.screen.y << " axis " << static_cast<int>(c.axis));
    // Made inside the loop so that each case starts with its own world and a camera with default
    // settings.
    HeadlessWorld world;
    Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    Camera* camera = MakeCamera();
    camera->SetFieldOfView(60);
    camera->SetFieldOfViewAxis(c.axis);
    // The right edge and the top edge of the picture, seen at distance 10.
    const glm::vec3 right = camera->ScreenPointToRay({c.screen.x, c.screen.y / 2}).direction;
    const glm::vec3 top = camera->ScreenPointToRay({c.screen.x / 2, c.screen.y}).direction;
    // The ratio of x to z gives the angle, so the direction's unit length does not matter.
    EXPECT_NEAR(glm::degrees(std::atan2(right.x, right.z)), c.halfWidthDegrees, 1e-3f);
    EXPECT_NEAR(glm::degrees(std::atan2(top.y, top.z)), c.halfHeightDegrees, 1e-3f);
    // The picture's top-right corner at depth 10, built from the expected angles alone,
    // independent of the rays checked above.
    const glm::vec3 corner{10 * std::tan(glm::radians(c.halfWidthDegrees)),
                           10 * std::tan(glm::radians(c.halfHeightDegrees)), 10};
    ExpectNear(camera->WorldToScreenPoint(corner), glm::vec3(c.screen, 10.0f), 1e-2f);
    const glm::vec4 clip = camera->ProjectionMatrix(Camera::ScreenAspect()) * camera->ViewMatrix() *
                           glm::vec4(corner, 1.0f);
    EXPECT_NEAR(clip.x / clip.w, 1.0f, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w, 1.0f, 1e-4f);
  }
}

// Fitted to a frame, the view axis passes through the frame's centre and the angle spans the
// frame's narrower side; rays, screen points and the projection agree on it.
TEST(CameraTest, AFrameCentresTheViewAndFitsTheAngleToItsNarrowerSide) {
  // The frame is given twice, as the fractions SetFrame takes and as the pixels they cover: 0.1 of
  // 1280 is 128, and 0.75 of 720 is 540.
  struct Case {
    glm::vec2 screen;
    glm::vec2 frameMin, frameMax;  // fractions of the screen
    glm::vec2 framePixelsMin, framePixelsMax;
    bool spansWidth;  // the frame is portrait: the angle spans its width
  };
  // The frames measure 1024x540, 576x768 and 500x500. The last is square, so spansWidth makes no
  // difference there; it fills the top-right quarter, which puts the view axis at pixel (750,
  // 750), far from the screen's centre.
  const Case cases[] = {
      {{1280, 720}, {0.1f, 0.0f}, {0.9f, 0.75f}, {128, 0}, {1152, 540}, false},
      {{720, 1280}, {0.0f, 0.25f}, {0.8f, 0.85f}, {0, 320}, {576, 1088}, true},
      {{1000, 1000}, {0.5f, 0.5f}, {1.0f, 1.0f}, {500, 500}, {1000, 1000}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " frame "
                                    << c.framePixelsMin.x << "," << c.framePixelsMin.y << " to "
                                    << c.framePixelsMax.x << "," << c.framePixelsMax.y);
    HeadlessWorld world;
    Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    Camera* camera = MakeCamera();
    camera->SetFieldOfView(60);
    camera->SetFieldOfViewAxis(FieldOfViewAxis::NarrowerSide);
    camera->SetFrame(c.frameMin, c.frameMax);

    const glm::vec2 size = c.framePixelsMax - c.framePixelsMin;
    const glm::vec2 centre = (c.framePixelsMin + c.framePixelsMax) * 0.5f;
    const float across = std::tan(glm::radians(30.0f));
    // Half the frame's width and height at distance 1. The spanned side gets tan 30 and the other
    // grows with the frame's own shape, not the screen's: for 1024x540 that is 0.577 * 1024 / 540,
    // about 1.095.
    const glm::vec2 half = c.spansWidth ? glm::vec2(across, across * size.y / size.x)
                                        : glm::vec2(across * size.x / size.y, across);
    ExpectNear(camera->ScreenPointToRay(centre).direction, glm::vec3(0, 0, 1));
    // The frame's top-right corner, seen at distance 10.
    const glm::vec3 corner(10 * half.x, 10 * half.y, 10);
    const glm::vec3 towardsCorner = camera->ScreenPointToRay(c.framePixelsMax).direction;
    ExpectNear(towardsCorner, glm::normalize(corner));
    ExpectNear(camera->WorldToScreenPoint(corner), glm::vec3(c.framePixelsMax, 10.0f), 1e-2f);
    const glm::vec4 clip = camera->ProjectionMatrix(Camera::ScreenAspect()) * camera->ViewMatrix() *
                           glm::vec4(corner, 1.0f);
    // Clip space covers the whole screen, not the frame, so the frame's corner may land inside -1
    // … 1. In the first case it sits at (0.8, 0.5), which scales back to pixel (1152, 540).
    const glm::vec2 pixel = (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * c.screen;
    EXPECT_NEAR(pixel.x, c.framePixelsMax.x, 1e-2f);
    EXPECT_NEAR(pixel.y, c.framePixelsMax.y, 1e-2f);
  }
}

TEST(CameraTest, AFrameWithNoRoomIsRefused) {
  HeadlessWorld world;
  Camera* camera = MakeCamera();
  // Differs from the default frame, so a refusal that reset the camera to the whole screen would
  // fail too.
  camera->SetFrame({0.2f, 0.1f}, {0.8f, 0.9f});
  // Three ways to have no room: no width from the start, a frame right of the screen whose width
  // vanishes once clamped to 1, and a corner that is not a number.
  for (const auto& [min, max] : {std::pair(glm::vec2(0.5f, 0.2f), glm::vec2(0.5f, 0.9f)),
                                 std::pair(glm::vec2(1.5f, 0.0f), glm::vec2(2.0f, 1.0f)),
                                 std::pair(glm::vec2(NAN), glm::vec2(1.0f))}) {
    camera->SetFrame(min, max);
    EXPECT_EQ(camera->frameMin(), glm::vec2(0.2f, 0.1f));
    EXPECT_EQ(camera->frameMax(), glm::vec2(0.8f, 0.9f));
  }
}

// The steps build on one another: each changes one condition of being main and leaves the rest as
// the steps before set them, so their order matters.
TEST(CameraTest, MainIsTheFirstLiveCameraMarkedMain) {
  HeadlessWorld world;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera();
  Camera* second = MakeCamera();
  EXPECT_EQ(Camera::main(), first);
  first->SetIsMain(false);
  EXPECT_EQ(Camera::main(), second);
  first->SetIsMain(true);
  first->sceneObject().SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Switched on again first, so that being destroyed, and not being inactive, is what rules this
  // camera out below.
  first->sceneObject().SetActive(true);
  Destroy(&first->sceneObject());
  // The world steps once between Destroy and the check; `first` is not used after this.
  world.Step();
  EXPECT_EQ(Camera::main(), nullptr);
  // The second camera was passed over only for being disabled; its main mark held throughout.
  second->SetEnabled(true);
  EXPECT_EQ(Camera::main(), second);
}

}  // namespace
}  // namespace engine
