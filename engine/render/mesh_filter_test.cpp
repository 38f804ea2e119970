/*
 * Checks who owns what among objects that share a mesh or a material, the geometry of the
 * generated cube, and the list of live renderers. The sharing tests give two objects the same
 * resource, change one object and then look at the other and at the resource itself. The live list
 * is compared after renderers have been switched off and on in several orders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

MeshFilter* MakeCube(const char* name, std::shared_ptr<const Mesh> mesh) {
  MeshFilter* filter = SceneObject::Create(name)->AddComponent<MeshFilter>();
  filter->SetSharedMesh(std::move(mesh));
  return filter;
}

TEST(MeshFilterTest, OwnTextureCoordinatesChangeOnlyThatObject) {
  HeadlessWorld world;
  const auto design = Mesh::CreateCube("Design", {0.25f, 0.5f}, {0.375f, 0.625f});
  // Copied before anything changes, so the later comparison with design->uv would show a write
  // that reached the shared mesh.
  const std::vector<glm::vec2> designUVs = design->uv;
  MeshFilter* a = MakeCube("a", design);
  MeshFilter* b = MakeCube("b", design);
  const std::vector<glm::vec2> whole = Mesh::CreateCube("Full")->uv;

  const std::uint64_t before = a->uvVersion();
  ASSERT_TRUE(a->SetUVs(whole));
  EXPECT_EQ(a->uvs(), whole);
  EXPECT_GT(a->uvVersion(), before);
  EXPECT_EQ(b->uvs(), designUVs);
  EXPECT_EQ(design->uv, designUVs);

  const std::vector<glm::vec2> recorded = b->uvs();  // the look to give back later
  ASSERT_TRUE(b->SetUVs(whole));
  // b now holds its own copy whose values merely equal the design's, while ResetUVs below drops
  // a's copy and falls back to the mesh.
  ASSERT_TRUE(b->SetUVs(recorded));
  EXPECT_EQ(b->uvs(), designUVs);
  a->ResetUVs();
  EXPECT_FALSE(a->hasOwnUVs());
  EXPECT_EQ(a->uvs(), designUVs);
}

TEST(MeshFilterTest, CoordinatesThatDoNotFitTheMeshAreRefused) {
  HeadlessWorld world;
  LogCapture log;
  MeshFilter* filter = MakeCube("cube", Mesh::CreateCube("Design"));
  // Three coordinates against the cube's 24 vertices, four for each of six faces.
  const std::vector<glm::vec2> tooFew(3);
  EXPECT_FALSE(filter->SetUVs(tooFew));
  EXPECT_FALSE(filter->hasOwnUVs());
  // The refused call left the flag down, so these are still the shared mesh's coordinates.
  EXPECT_EQ(filter->uvs().size(), 24u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "3 texture coordinates"));
}

TEST(MeshTest, CubeFacesMapTheRectangleAndFaceOutwards) {
  const auto mesh = Mesh::CreateCube("Cube", {0.5f, 0.25f}, {0.75f, 0.5f});
  ASSERT_EQ(mesh->vertices.size(), 24u);
  ASSERT_EQ(mesh->triangles.size(), 36u);
  for (const glm::vec2 uv : mesh->uv) {
    // Exact comparison holds because quarters and their differences have exact float values and
    // the corner factors are 0 or 1.
    EXPECT_TRUE(uv.x == 0.5f || uv.x == 0.75f);
    EXPECT_TRUE(uv.y == 0.25f || uv.y == 0.5f);
  }
  for (std::size_t t = 0; t < mesh->triangles.size(); t += 3) {
    const glm::vec3 a = mesh->vertices[mesh->triangles[t]];
    const glm::vec3 b = mesh->vertices[mesh->triangles[t + 1]];
    const glm::vec3 c = mesh->vertices[mesh->triangles[t + 2]];
    // Clockwise as seen from outside, with +x to the right and +y up for a viewer looking down
    // +z: then (b - a) x (c - a), taken component-wise, points out of the cube.
    const glm::vec3 windingNormal = glm::cross(b - a, c - a);
    EXPECT_GT(glm::dot(windingNormal, mesh->normals[mesh->triangles[t]]), 0.0f);
    // The check above would also pass if normal and winding were both turned inwards. This one
    // ties the normal to the cube's position: around the origin, a vertex lies 0.5 out along its
    // face's normal.
    EXPECT_GT(glm::dot(a, mesh->normals[mesh->triangles[t]]), 0.0f);
  }
}

TEST(RendererTest, OwnMaterialIsACopyAndTheSharedOneStaysShared) {
  HeadlessWorld world;
  auto atlas = std::make_shared<Material>("Atlas");
  MeshRenderer* a = SceneObject::Create("a")->AddComponent<MeshRenderer>();
  MeshRenderer* b = SceneObject::Create("b")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(atlas);
  b->SetSharedMaterial(atlas);

  a->material()->SetColor({1, 0, 0, 1});
  // This call must return the copy that the first one made: the colour is already on it, and a
  // copy of the copy would carry the "(Instance)" suffix twice.
  a->material()->SetFloat("glow", 2.0f);
  EXPECT_EQ(a->sharedMaterial()->name(), "Atlas (Instance)");
  EXPECT_EQ(a->sharedMaterial()->GetFloat("glow"), 2.0f);
  EXPECT_EQ(b->sharedMaterial(), atlas);
  EXPECT_EQ(atlas->color(), glm::vec4(1.0f));
  EXPECT_FALSE(atlas->HasFloat("glow"));

  // Giving the renderer a shared material again ends its ownership of the copy.
  a->SetSharedMaterial(atlas);
  EXPECT_FALSE(a->ownsMaterial());
  EXPECT_TRUE(a->isVisible());
  a->sceneObject().SetActive(false);
  EXPECT_FALSE(a->isVisible());
}

// Renderers switched off and on again in any order are drawn exactly while they are on: the
// live list loses none (the last one leaving included) and holds none twice.
TEST(RendererTest, SwitchedOffAndOnInAnyOrderEveryShownRendererIsLive) {
  HeadlessWorld world;
  std::vector<MeshRenderer*> renderers;
  for (int i = 0; i < 6; ++i)
    renderers.push_back(SceneObject::Create("r")->AddComponent<MeshRenderer>());
  // Leaving from the back, from the front and in mixed order puts the removed entry at different
  // places in the list.
  const std::vector<int> orders[] = {{5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5}, {2, 5, 0, 4, 1, 3}};
  for (const std::vector<int>& order : orders) {
    for (const int i : order)
      renderers[static_cast<std::size_t>(i)]->sceneObject().SetActive(false);
    EXPECT_TRUE(MeshRenderer::Live().empty());
    for (const int i : order)
      if (i % 2 == 0) renderers[static_cast<std::size_t>(i)]->sceneObject().SetActive(true);
    std::vector<MeshRenderer*> live = MeshRenderer::Live();
    // Both lists are sorted because the live order follows the switching: the third round turns on
    // 2, 0 and then 4. Only membership matters here.
    std::sort(live.begin(), live.end());
    std::vector<MeshRenderer*> shown = {renderers[0], renderers[2], renderers[4]};
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(live, shown);
    // Renderers 0, 2 and 4 are already on, so the count also shows that switching on an active
    // object adds no second entry. It leaves all six on for the next round.
    for (MeshRenderer* renderer : renderers) renderer->sceneObject().SetActive(true);
    EXPECT_EQ(MeshRenderer::Live().size(), renderers.size());
  }
}

}  // namespace
}  // namespace engine
