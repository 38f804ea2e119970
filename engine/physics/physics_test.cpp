/*
 * Casts rays at box colliders in a headless world and checks which box is hit and how far away. A
 * table of single boxes covers rotation, scale, center and size, while separate tests cover the
 * choice between boxes, parent transforms, enabling and disabling, and the distance limit. The
 * last test moves one box in several ways between casts, because colliders cache their world
 * placement and a stale cache would show as a wrong hit or miss.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "engine/backend/headless/headless_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Raycast skips negative distances, so this value cannot be mistaken for a hit.
constexpr float kMiss = -1.0f;

// Enabling the collider looks up the current runtime, and each test makes its HeadlessWorld before
// calling this. Center and size may be set after the component is added, since their setters drop
// the cached placement.
BoxCollider* MakeBox(const char* name, glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f),
                     glm::vec3 scale = glm::vec3(1.0f), glm::vec3 center = glm::vec3(0.0f),
                     glm::vec3 size = glm::vec3(1.0f)) {
  SceneObject* o = SceneObject::Create(name);
  o->transform().SetPosition(position);
  o->transform().SetEulerAngles(euler);
  o->transform().SetLocalScale(scale);
  BoxCollider* box = o->AddComponent<BoxCollider>();
  box->SetCenter(center);
  box->SetSize(size);
  return box;
}

float CastDistance(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity()) {
  RaycastHit hit;
  return Physics::Raycast(ray, hit, maxDistance) ? hit.distance : kMiss;
}

struct BoxCase {
  // Also becomes part of the gtest name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  glm::vec3 euler;
  glm::vec3 scale;
  glm::vec3 center;
  glm::vec3 size;
  glm::vec3 rayOrigin;
  float expectedDistance;  // kMiss for no hit
};

// gtest finds this overload by argument type and prints the name instead of the raw bytes of the
// case.
void PrintTo(const BoxCase& c, std::ostream* os) {
  *os << c.name;
}

class BoxPlacementTest : public testing::TestWithParam<BoxCase> {};

TEST_P(BoxPlacementTest, RayMeetsTheOrientedScaledBox) {
  const BoxCase& c = GetParam();
  HeadlessWorld world;
  // The box always stands at z = 5 and the ray runs along +z, so an expected distance is the z of
  // the entry face minus the z of the ray's origin.
  MakeBox("box", {0, 0, 5}, c.euler, c.scale, c.center, c.size);
  EXPECT_NEAR(CastDistance({c.rayOrigin, {0, 0, 1}}), c.expectedDistance, 1e-4f);
}

// Half the diagonal of a unit square: turned by 45 degrees, the box points a corner at the ray and
// reaches this far from its center. At x = 0.6 the surface lies at 5 - (0.7071 - 0.6) = 4.893,
// where the unturned box is missed.
const float kHalfDiagonal = 0.70710678f;

// In CenterIsLocalAndScaled the box spans z -1.5 to -0.5 locally, -3 to -1 after the scale of 2,
// and 2 to 4 in the world, so the ray enters at 2.
INSTANTIATE_TEST_SUITE_P(
    Physics, BoxPlacementTest,
    testing::Values(
        BoxCase{"Plain", {}, {1, 1, 1}, {}, {1, 1, 1}, {0, 0, 0}, 4.5f},
        BoxCase{"PlainMissBeside", {}, {1, 1, 1}, {}, {1, 1, 1}, {0.6f, 0, 0}, kMiss},
        BoxCase{"TurnedReachesFurther",
                {0, 45, 0},
                {1, 1, 1},
                {},
                {1, 1, 1},
                {0.6f, 0, 0},
                5.0f - (kHalfDiagonal - 0.6f)},
        BoxCase{"TurnedMeetsCorner",
                {0, 45, 0},
                {1, 1, 1},
                {},
                {1, 1, 1},
                {0, 0, 0},
                5.0f - kHalfDiagonal},
        BoxCase{"ScaledWide", {}, {3, 1, 1}, {}, {1, 1, 1}, {1.2f, 0, 0}, 4.5f},
        BoxCase{"ScaledDeep", {}, {1, 1, 4}, {}, {1, 1, 1}, {0, 0, 0}, 3.0f},
        BoxCase{"CenterIsLocalAndScaled", {}, {1, 1, 2}, {0, 0, -1}, {1, 1, 1}, {0, 0, 0}, 2.0f},
        BoxCase{"SizeIsLocal", {}, {2, 2, 2}, {}, {2, 2, 2}, {1.9f, 0, 0}, 3.0f},
        BoxCase{"FlatBoxIsNeverHit", {}, {1, 0, 1}, {}, {1, 1, 1}, {0, 0, 0}, kMiss},
        BoxCase{"StartingInsideIsNoHit", {}, {1, 1, 1}, {}, {1, 1, 1}, {0, 0, 5}, kMiss},
        BoxCase{"BoxBehindIsNoHit", {}, {1, 1, 1}, {}, {1, 1, 1}, {0, 0, 6}, kMiss}),
    [](const testing::TestParamInfo<BoxCase>& param) { return param.param.name; });

// The nearest box is registered between the other two, so taking simply the first or the last hit
// would fail.
TEST(PhysicsTest, NearestBoxWinsWhateverTheOrder) {
  HeadlessWorld world;
  MakeBox("far", {0, 0, 9});
  BoxCollider* nearBox = MakeBox("near", {0, 0, 3});
  MakeBox("middle", {0, 0, 6});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.collider, nearBox);
  EXPECT_FLOAT_EQ(hit.distance, 2.5f);
  EXPECT_FLOAT_EQ(hit.point.z, 2.5f);
}

TEST(PhysicsTest, ParentTransformCarriesTheBox) {
  HeadlessWorld world;
  SceneObject* parent = SceneObject::Create("parent");
  parent->transform().SetPosition({0, 0, 10});
  parent->transform().SetLocalScale({2, 2, 2});
  BoxCollider* box = MakeBox("child", {0, 0, 0});
  box->sceneObject().SetParent(parent, false);
  box->sceneObject().transform().SetLocalPosition({1, 0, 0});  // world x = 2, half width 1
  // The parent's scale doubles the child's offset and its size: the box spans x 1 to 3 and z 9 to
  // 11. So 2.9 hits at 9 and 3.1 misses.
  EXPECT_NEAR(CastDistance({{2.9f, 0, 0}, {0, 0, 1}}), 9.0f, 1e-4f);
  EXPECT_EQ(CastDistance({{3.1f, 0, 0}, {0, 0, 1}}), kMiss);
}

TEST(PhysicsTest, OnlyEnabledCollidersOnActiveObjectsAreHit) {
  HeadlessWorld world;
  BoxCollider* front = MakeBox("front", {0, 0, 3});
  BoxCollider* back = MakeBox("back", {0, 0, 6});
  const Ray ray{{0, 0, 0}, {0, 0, 1}};

  front->SetEnabled(false);
  EXPECT_FLOAT_EQ(CastDistance(ray), 5.5f);
  front->SetEnabled(true);
  // The collider itself stays enabled here; the inactive object alone takes it out of raycasts.
  front->sceneObject().SetActive(false);
  EXPECT_FLOAT_EQ(CastDistance(ray), 5.5f);
  back->SetEnabled(false);
  EXPECT_EQ(CastDistance(ray), kMiss);
  front->sceneObject().SetActive(true);
  EXPECT_FLOAT_EQ(CastDistance(ray), 2.5f);

  Destroy(&front->sceneObject());
  world.Step();
  EXPECT_EQ(CastDistance(ray), kMiss);
  // The back box still exists but is disabled, so a count of 0 shows that disabled colliders leave
  // the registry and are not merely skipped.
  EXPECT_EQ(Physics::ColliderCount(), 0u);
}

TEST(PhysicsTest, MaxDistanceAndDirectionLengthAreRespected) {
  HeadlessWorld world;
  MakeBox("box", {0, 0, 5});
  EXPECT_EQ(CastDistance({{0, 0, 0}, {0, 0, 1}}, 4.0f), kMiss);
  // The limit is inclusive: a box entered at exactly the maximum distance is hit.
  EXPECT_FLOAT_EQ(CastDistance({{0, 0, 0}, {0, 0, 1}}, 4.5f), 4.5f);
  EXPECT_FLOAT_EQ(CastDistance({{0, 0, 0}, {0, 0, 7}}), 4.5f);  // distances stay in world units
  // A direction of zero length cannot be normalized, so Raycast answers no hit before dividing by
  // it.
  EXPECT_EQ(CastDistance({{0, 0, 0}, {0, 0, 0}}), kMiss);
  EXPECT_EQ(CastDistance({{0, 0, 0}, {0, 1, 0}}), kMiss);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Colliders keep their world box between raycasts; every kind of move must still be seen.
TEST(PhysicsTest, TheBoxFollowsEveryChangeOfPlacement) {
  HeadlessWorld world;
  SceneObject* pivot = SceneObject::Create("pivot");
  SceneObject* other = SceneObject::Create("other");
  other->transform().SetPosition({0, 10, 0});
  SceneObject* box = SceneObject::Create("box", pivot);
  box->AddComponent<BoxCollider>();
  const Ray down{{0, 0, -5}, {0, 0, 1}};
  const Ray up{{0, 10, -5}, {0, 0, 1}};
  RaycastHit hit{};
  // This first hit also fills the collider's cached placement, which gives the moves below
  // something stale to expose.
  ASSERT_TRUE(Physics::Raycast(down, hit));

  pivot->transform().SetPosition({3, 0, 0});  // a parent moves
  EXPECT_FALSE(Physics::Raycast(down, hit));
  pivot->transform().SetPosition({0, 0, 0});
  // The ray at x = 0.3 lies inside the old half width of 0.5 but outside the new one of 0.05.
  box->transform().SetLocalScale(glm::vec3(0.1f));  // the box shrinks under a ray that grazes it
  EXPECT_FALSE(Physics::Raycast(Ray{{0.3f, 0, -5}, {0, 0, 1}}, hit));
  box->transform().SetLocalScale(glm::vec3(1.0f));
  box->SetParent(other, false);  // re-parented, keeping its local place
  EXPECT_FALSE(Physics::Raycast(down, hit));
  EXPECT_TRUE(Physics::Raycast(up, hit));
  // The transform does not change here, so SetCenter itself has to drop the cached placement. The
  // box now spans y 12.5 to 13.5, above the ray at y = 10.
  box->GetComponent<BoxCollider>()->SetCenter({0, 3, 0});  // the box itself moves
  EXPECT_FALSE(Physics::Raycast(up, hit));
}

}  // namespace
}  // namespace engine
