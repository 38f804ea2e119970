/*
 * Checks how boxes fade and stop taking taps as they near the camera's near plane. The fixture's
 * camera stays at the origin looking along +Z, so a box's place on the z axis alone decides how
 * close it comes; visibility, opacity and pickability are then compared.
 */
#include "engine/render/near_cut.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

class NearCutTest : public ::testing::Test {
 protected:
  NearCutTest() { camera = SceneObject::Create("Camera")->AddComponent<Camera>(); }

  // The tests rely on a new collider being a cube of side 1 centred on its object.
  BoxCollider* Box(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0)) {
    SceneObject* object = SceneObject::Create("Box");
    object->transform().SetPosition(position);
    object->transform().SetEulerAngles(eulerDegrees);
    return object->AddComponent<BoxCollider>();
  }

  // Members are built before the constructor's body runs, so the world exists when the camera is
  // created.
  World world;
  Camera* camera = nullptr;
};

TEST_F(NearCutTest, ABoxFadesOverTheLastStretchBeforeThePlaneAndIsGoneWhenItGetsThere) {
  const float near = camera->nearClipPlane();
  struct Case {
    float nearestFace;  // distance of the box's face nearest the camera
    float visibility;
  };
  // With the near plane at 0.3 and a fade depth of 0.6, the fade runs from 0.9 down to 0.3; a face
  // at 0.6 is halfway, hence 0.5.
  const Case cases[] = {
      {near + NearCut::kFadeDepth + 1.0f, 1.0f},
      {near + NearCut::kFadeDepth, 1.0f},
      {near + NearCut::kFadeDepth * 0.5f, 0.5f},
      {near, 0.0f},
      {near - 0.2f, 0.0f},  // cut open
  };
  for (const Case& c : cases) {
    BoxCollider* box = Box({0, 0, c.nearestFace + 0.5f});
    EXPECT_NEAR(NearCut::Visibility(*camera, *box), c.visibility, 1e-4f) << c.nearestFace;
  }
}

TEST_F(NearCutTest, ATurnedBoxReachesNearerThanItsCentreSays) {
  // Turned 45 degrees about y, the unit box's edge comes sqrt(0.5) towards the camera.
  const float near = camera->nearClipPlane();
  // The centre is at 1.5. Unturned, the face lies at 1.0, clear of the fade's start at 0.9;
  // turned, the edge reaches about 0.79, inside it.
  const float centre = near + NearCut::kFadeDepth + 0.6f;
  EXPECT_FLOAT_EQ(NearCut::Visibility(*camera, *Box({0, 0, centre})), 1.0f);
  EXPECT_LT(NearCut::Visibility(*camera, *Box({0, 0, centre}, {0, 45, 0})), 1.0f);
}

TEST_F(NearCutTest, OnlyWhatIsDrawnAtLeastHalfOpaqueTakesTaps) {
  EXPECT_FLOAT_EQ(NearCut::Opacity(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(NearCut::Opacity(0.0f), 0.0f);
  float previous = 0.0f;
  // Strictly rising opacity means a single visibility at which a box starts taking taps.
  for (int step = 1; step <= 20; ++step) {
    const float v = 0.05f * static_cast<float>(step);
    EXPECT_GT(NearCut::Opacity(v), previous);
    previous = NearCut::Opacity(v);
  }
  const float near = camera->nearClipPlane();
  // Steps of 0.02 from the plane to just past the fade, so both answers occur.
  const int steps = static_cast<int>((NearCut::kFadeDepth + 0.1f) / 0.02f);
  for (int step = 0; step < steps; ++step) {
    const float face = near + 0.02f * static_cast<float>(step);
    BoxCollider* box = Box({0, 0, face + 0.5f});
    EXPECT_EQ(NearCut::IsPickable(*camera, *box),
              NearCut::Opacity(NearCut::Visibility(*camera, *box)) >= 0.5f);
    box->sceneObject().SetActive(false);
  }
}

}  // namespace
}  // namespace engine
