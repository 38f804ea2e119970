#include "engine/backend/sdl/scene_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/app/screen.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/backend/sdl/testing/hidden_window.h"
#include "engine/input/pointer_input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/near_cut.h"
#include "engine/render/particle_system.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/pointer_handlers.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/temp_folder.h"

namespace engine::sdl {
namespace {

// The empty handler is enough: the tests ask which object a press would go to and deliver none.
class Tappable : public Component, public IPointerDownHandler {
 public:
  void OnPointerDown(const PointerEventData&) override {}
};

class SceneRendererTest : public testing::HiddenWindowTest {
 protected:
  void SetUp() override {
    HiddenWindowTest::SetUp();
    // A skip or fatal failure in the base set-up only returns from that function, so it is checked
    // again here before the window is used.
    if (IsSkipped() || HasFatalFailure()) return;
    Screen::SetSize(kSize.x, kSize.y);
    std::string error;
    ASSERT_TRUE(renderer.Init(window().dialect(), &error)) << error;
    // Black adds nothing to a colour, so the tests can compare a background pixel exactly and read
    // a cube's own colour.
    renderer.SetBackground(glm::vec3(0), glm::vec3(0));
    SceneObject::Create("Camera")->AddComponent<Camera>();
    mesh = Mesh::CreateCube("Cube");
  }
  void TearDown() override {
    // The renderer lets go of its GL objects while the window's context still exists, so this
    // comes before the base tear-down.
    renderer.Shutdown();
    HiddenWindowTest::TearDown();
  }

  // A cube of one colour at `position`, tappable like a game cube.
  SceneObject* AddCube(glm::vec3 position, Color32 color, float scale = 1.0f) {
    auto picture = std::make_shared<Texture>("Picture", 2, 2);
    // With all four texels alike, filtering gives the same colour wherever the face is sampled.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) picture->SetPixel(x, y, color);
    auto material = std::make_shared<Material>("Flat");
    material->SetMainTexture(picture);
    SceneObject* cube = SceneObject::Create("Cube");
    cube->transform().SetPosition(position);
    cube->transform().SetLocalScale(glm::vec3(scale));
    cube->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    cube->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    cube->AddComponent<BoxCollider>();
    cube->AddComponent<Tappable>();
    return cube;
  }

  std::shared_ptr<Texture> DrawFrame() {
    renderer.Draw(kSize);
    return ReadFrame(kSize);
  }
  static Color32 Center(const Texture& frame) {
    return frame.GetPixel(frame.width() / 2, frame.height() / 2);
  }
  // The limits are wide because light, ambient and gloss change the material's colour before it
  // reaches the frame.
  static bool Reddish(Color32 c) { return c.r > 100 && c.g < 60 && c.b < 60; }
  static bool Bluish(Color32 c) { return c.b > 100 && c.r < 60 && c.g < 60; }

  SceneRenderer renderer;
  std::shared_ptr<Mesh> mesh;
};

TEST_F(SceneRendererTest, ACubeIsDrawnWhereTheCameraSeesItAndTheRestIsBackground) {
  AddCube({0, 0, 4}, {220, 0, 0, 255});
  const auto frame = DrawFrame();
  EXPECT_TRUE(Reddish(Center(*frame))) << int(Center(*frame).r);
  EXPECT_EQ(frame->GetPixel(2, 2), (Color32{0, 0, 0, 255}));
  // Lit from the upper left: the front face is neither black nor blown out.
  EXPECT_GT(Center(*frame).r, 120);
  EXPECT_LT(Center(*frame).r, 255);
}

TEST_F(SceneRendererTest, EveryCubeOfOneTextureIsOneDraw) {
  auto material = std::make_shared<Material>("Shared");
  material->SetMainTexture(std::make_shared<Texture>("Atlas", 4, 4));
  // The grid is 20 wide and 15 high: x runs from -10 to 9 and y from -7 to 7, so cube 299 sits at
  // (9, 7).
  for (int i = 0; i < 300; ++i) {
    SceneObject* cube = AddCube({(i % 20) - 10.0f, (i / 20) - 7.0f, 30}, {255, 255, 255, 255});
    // AddCube gives each cube a texture of its own, which would mean a draw per cube; the shared
    // material puts them all in one group.
    cube->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
  }
  DrawFrame();
  EXPECT_EQ(renderer.lastFrame().cubes, 300);
  EXPECT_EQ(renderer.lastFrame().drawCalls, 2);  // the background and the cubes
}

struct OverdrawCase {
  const char* name;
  bool nearerAddedFirst;
  friend void PrintTo(const OverdrawCase& c, std::ostream* out) { *out << c.name; }
};

class SceneRendererOverdrawTest : public SceneRendererTest,
                                  public ::testing::WithParamInterface<OverdrawCase> {};

// A software driver pays for every pixel a shader runs for: in a frame of solid cubes over the
// sky each pixel is shaded once, by the nearest cube there or else by the sky, whichever order
// the cubes were made in. Samples that pass the depth test are the ones whose shader ran.
TEST_P(SceneRendererOverdrawTest, EveryPixelOfASolidFrameIsShadedOnce) {
  if (window().dialect() != GlslDialect::Desktop330) GTEST_SKIP() << "no sample counting in GLES";
  renderer.SetBackground(glm::vec3(0.2f, 0.3f, 0.6f), glm::vec3(0.05f, 0.05f, 0.1f));
  // One picture for both, as the game's atlas: one draw, in which the order is the renderer's.
  auto white = std::make_shared<Texture>("White", 2, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) white->SetPixel(x, y, {255, 255, 255, 255});
  const auto add = [&](glm::vec3 position, float scale, glm::vec4 tint) {
    auto material = std::make_shared<Material>("Tinted");
    material->SetMainTexture(white);
    material->SetColor(tint);
    AddCube(position, {255, 255, 255, 255}, scale)
        ->GetComponent<MeshRenderer>()
        ->SetSharedMaterial(material);
  };
  const auto addNearer = [&] { add({0.3f, 0.2f, 4}, 1.0f, {0.86f, 0, 0, 1}); };
  const auto addFarther = [&] { add({0, 0, 8}, 3.0f, {0, 0, 0.86f, 1}); };
  if (GetParam().nearerAddedFirst) {
    addNearer();
    addFarther();
  } else {
    addFarther();
    addNearer();
  }
  // Unseen warm-up draws would be counted too.
  renderer.AllowWarmUps(false);
  DrawFrame();

  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  GLuint query = 0;
  glGenQueries(1, &query);
  glBeginQuery(GL_SAMPLES_PASSED, query);
  const auto frame = DrawFrame();
  glEndQuery(GL_SAMPLES_PASSED);
  GLuint passed = 0;
  glGetQueryObjectuiv(query, GL_QUERY_RESULT, &passed);
  glDeleteQueries(1, &query);

  EXPECT_EQ(renderer.lastFrame().warmUps, 0);
  EXPECT_TRUE(Reddish(Center(*frame)));
  EXPECT_EQ(passed, static_cast<GLuint>(kSize.x * kSize.y * std::max(samples, 1)));
}

INSTANTIATE_TEST_SUITE_P(Orders, SceneRendererOverdrawTest,
                         ::testing::Values(OverdrawCase{"NearerMadeFirst", true},
                                           OverdrawCase{"FartherMadeFirst", false}),
                         [](const ::testing::TestParamInfo<OverdrawCase>& param) {
                           return std::string(param.param.name);
                         });

// What the near plane is about to cut is not drawn solid, and what is not drawn solid is not
// tapped: the tap goes to the cube behind.
TEST_F(SceneRendererTest, ACubeTheNearPlaneReachesIsGoneFromViewAndFromTaps) {
  Camera& camera = *Camera::main();
  // The unit cube reaches 0.5 towards the camera from its centre, so its front face is 0.05 on the
  // near side of the plane.
  SceneObject* front = AddCube({0, 0, camera.nearClipPlane() + 0.45f}, {220, 0, 0, 255});
  SceneObject* behind = AddCube({0, 0, 6}, {0, 0, 220, 255}, 3.0f);
  const glm::vec2 middle = glm::vec2(kSize) * 0.5f;

  auto frame = DrawFrame();
  EXPECT_TRUE(Bluish(Center(*frame)));
  EXPECT_EQ(renderer.lastFrame().cutAway, 1);
  EXPECT_EQ(PointerInput::PressTargetUnder(middle), behind);

  // Moved back into the fade: drawn as a see-through ghost, and not tappable until it is drawn
  // at least half opaque.
  const float halfWay = camera.nearClipPlane() + 0.5f + NearCut::kFadeDepth * 0.6f;
  // The front face is now 0.6 of the fade depth beyond the near plane, neither cut away nor solid.
  front->transform().SetPosition({0, 0, halfWay});
  frame = DrawFrame();
  EXPECT_EQ(renderer.lastFrame().fading, 1);
  const Color32 mixed = Center(*frame);
  // The ghost brings the red and the cube behind it the blue, so finding both shows that the two
  // were blended.
  EXPECT_GT(mixed.r, 20);
  EXPECT_GT(mixed.b, 20);
  EXPECT_EQ(PointerInput::PressTargetUnder(middle), behind);

  // Far enough: solid and tappable.
  front->transform().SetPosition({0, 0, 3});
  frame = DrawFrame();
  EXPECT_TRUE(Reddish(Center(*frame)));
  EXPECT_EQ(PointerInput::PressTargetUnder(middle), front);
}

// A 3x3x3 block of red cubes round a blue one, its front face `front` away from the camera: the
// blue cube shows only where something lets the eye through to it.
struct EnclosedBlock {
  std::vector<SceneObject*> cubes;
  SceneObject* centre = nullptr;
  SceneObject* frontCentre = nullptr;
};

// Cubes hidden on every side by solid ones are left out, and drawn again as soon as anything
// opens a way to them: a neighbour gone, see-through, or cut by the near plane.
TEST_F(SceneRendererTest, ACubeIsLeftOutOnlyWhileSolidCubesCoverEveryFace) {
  const float nearPlane = Camera::main()->nearClipPlane();
  EnclosedBlock block;
  const auto place = [&](float front) {
    for (std::size_t i = 0; i < block.cubes.size(); ++i) {
      const glm::vec3 at(static_cast<float>(i % 3) - 1.0f, static_cast<float>(i / 3 % 3) - 1.0f,
                         static_cast<float>(i / 9) + front + 0.5f);
      block.cubes[i]->transform().SetPosition(at);
    }
  };
  // One picture for all, as the game's atlas: one draw, and see-through cubes after solid ones.
  auto white = std::make_shared<Texture>("White", 2, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) white->SetPixel(x, y, {255, 255, 255, 255});
  for (int i = 0; i < 27; ++i) {
    const bool centre = i == 13;
    block.cubes.push_back(AddCube({}, {255, 255, 255, 255}));
    auto material = std::make_shared<Material>("Tinted");
    material->SetMainTexture(white);
    material->SetColor(centre ? glm::vec4(0, 0, 0.86f, 1) : glm::vec4(0.86f, 0, 0, 1));
    block.cubes.back()->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    if (centre) block.centre = block.cubes.back();
    if (i == 4) block.frontCentre = block.cubes.back();
  }
  place(4.0f);

  auto frame = DrawFrame();
  EXPECT_EQ(renderer.lastFrame().enclosed, 1);
  EXPECT_EQ(renderer.lastFrame().cubes, 26);
  // Only the block's outside goes to be drawn: nine faces a side, in one draw.
  EXPECT_EQ(renderer.lastFrame().faces, 6 * 9);
  EXPECT_EQ(renderer.lastFrame().drawCalls, 2);  // the background and the cubes
  EXPECT_TRUE(Reddish(Center(*frame)));

  block.frontCentre->SetActive(false);
  frame = DrawFrame();
  EXPECT_EQ(renderer.lastFrame().enclosed, 0);
  // The hole bares the centre's front face and a face of each of its four sides.
  EXPECT_EQ(renderer.lastFrame().faces, 6 * 9 - 1 + 5);
  EXPECT_TRUE(Bluish(Center(*frame))) << int(Center(*frame).r) << " " << int(Center(*frame).b);
  block.frontCentre->SetActive(true);

  Material& look = *block.frontCentre->GetComponent<MeshRenderer>()->sharedMaterial();
  look.SetColor({0.86f, 0, 0, 0.3f});
  frame = DrawFrame();
  EXPECT_EQ(renderer.lastFrame().enclosed, 0);
  // The see-through cube's six faces and what it bares, drawn blended after the solid ones.
  EXPECT_EQ(renderer.lastFrame().faces, 6 * 9 - 1 + 5 + 6);
  EXPECT_EQ(renderer.lastFrame().drawCalls, 3);
  EXPECT_GT(Center(*frame).b, 100) << "the blue cube through the see-through one";
  look.SetColor({0.86f, 0, 0, 1});

  // Zoomed in until the near plane is on the front layer: that layer goes, the centre shows.
  place(nearPlane - 0.05f);
  frame = DrawFrame();
  EXPECT_EQ(renderer.lastFrame().cutAway, 9);
  EXPECT_EQ(renderer.lastFrame().enclosed, 0);
  EXPECT_TRUE(Bluish(Center(*frame))) << int(Center(*frame).r) << " " << int(Center(*frame).b);

  place(4.0f);
  DrawFrame();
  EXPECT_EQ(renderer.lastFrame().enclosed, 1);
}

// A flash: the renderer's overlay is painted over the lit cube, by as much as it covers.
TEST_F(SceneRendererTest, ARenderersOverlayIsPaintedOverTheLitCubeByItsShare) {
  SceneObject* cube = AddCube({0, 0, 4}, {0, 0, 220, 255});
  const Color32 plain = Center(*DrawFrame());
  auto* look = cube->GetComponent<MeshRenderer>();
  look->SetOverlay({1.0f, 0.0f, 0.0f, 0.5f});
  const Color32 half = Center(*DrawFrame());
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_NEAR(half.b, plain.b / 2, 2);
  look->SetOverlay({1.0f, 0.0f, 0.0f, 0.0f});
  EXPECT_EQ(Center(*DrawFrame()), plain);
}

// WCAG's contrast ratio between two colours as shown (1 for the same colour, 21 black on white).
float ContrastRatio(Color32 a, Color32 b) {
  auto luminance = [](Color32 c) {
    auto channel = [](std::uint8_t v) {
      const float s = static_cast<float>(v) / 255.0f;
      return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
  };
  const float la = luminance(a);
  const float lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

struct SelectionCase {
  const char* tile;
  Color32 color;
  friend void PrintTo(const SelectionCase& c, std::ostream* out) { *out << c.tile; }
};

class SceneRendererSelectionTest : public SceneRendererTest,
                                   public ::testing::WithParamInterface<SelectionCase> {};

// The selected cube must read on whichever face the player sees it by: the face in full light
// (the block's top), the faces in shade and those turned away from the light, whatever its
// design's colour. On every face its edge shows a mark that stands out against what was there
// at 3:1 at least (WCAG's contrast for graphics that must be seen); its middle, the design,
// stays as it was.
TEST_P(SceneRendererSelectionTest, ASelectedCubeIsMarkedOnEveryFaceItShows) {
  const SelectionCase& c = GetParam();
  SceneObject* cube = AddCube({0, 0, 3}, c.color);
  const SceneObject* const selected[] = {cube};
  const Camera& camera = *Camera::main();
  const glm::vec3 eye = camera.transform().position();
  // Two turns of the cube that between them show all six faces: top, front and one side, then
  // bottom, back and the other side.
  const glm::quat turns[] = {
      glm::angleAxis(glm::radians(-35.0f), glm::vec3(1, 0, 0)) *
          glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0)),
      glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0)) *
          glm::angleAxis(glm::radians(220.0f), glm::vec3(0, 1, 0)),
  };
  const glm::vec3 normals[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  int facesSeen = 0;
  for (const glm::quat& turn : turns) {
    cube->transform().SetRotation(turn);
    renderer.SetHighlighted({});
    const auto plain = DrawFrame();
    renderer.SetHighlighted(selected);
    const auto marked = DrawFrame();
    const glm::mat4 model = cube->transform().localToWorldMatrix();
    for (const glm::vec3& normal : normals) {
      const glm::vec3 centre = glm::vec3(model * glm::vec4(normal * 0.5f, 1.0f));
      const glm::vec3 outwards = glm::normalize(glm::vec3(model * glm::vec4(normal, 0.0f)));
      // Faces seen at a glancing angle are left to the other turn.
      if (glm::dot(outwards, glm::normalize(eye - centre)) < 0.35f) continue;
      ++facesSeen;
      // From the middle of the face out to the middle of one of its edges.
      const glm::vec3 along = std::abs(normal.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
      auto contrastAt = [&](float across) {
        const glm::vec3 local = normal * 0.5f + along * (0.5f * across);
        const glm::vec3 pixel = camera.WorldToScreenPoint(glm::vec3(model * glm::vec4(local, 1)));
        const int x = static_cast<int>(std::lround(pixel.x));
        const int y = static_cast<int>(std::lround(pixel.y));
        return ContrastRatio(plain->GetPixel(x, y), marked->GetPixel(x, y));
      };
      // Across the outer part of the face, where a frame or a glow would be.
      float edgeMark = 0;
      for (int step = 0; step <= 14; ++step)
        edgeMark = std::max(edgeMark, contrastAt(0.6f + 0.025f * static_cast<float>(step)));
      EXPECT_GE(edgeMark, 3.0f) << c.tile << " tile, face " << normal.x << "," << normal.y << ","
                                << normal.z;
      EXPECT_LT(contrastAt(0.0f), 1.2f) << c.tile << " tile, the design covered";
    }
  }
  EXPECT_EQ(facesSeen, 6);
}

INSTANTIATE_TEST_SUITE_P(Tiles, SceneRendererSelectionTest,
                         ::testing::Values(SelectionCase{"White", {240, 240, 240, 255}},
                                           SelectionCase{"Gold", {255, 197, 61, 255}},
                                           SelectionCase{"Blue", {70, 110, 220, 255}},
                                           SelectionCase{"Purple", {60, 30, 90, 255}}),
                         [](const ::testing::TestParamInfo<SelectionCase>& param) {
                           return std::string(param.param.tile);
                         });

TEST_F(SceneRendererTest, ParticlesAreDrawnInOneMoreDrawWithTheirPicturesColours) {
  SceneObject* effect = SceneObject::Create("Burst");
  effect->transform().SetPosition({0, 0, 3});
  auto* system = effect->AddComponent<ParticleSystem>();
  system->SetDuration(0);
  system->SetEmissionCount(40);
  system->SetStartSpeed(0);
  system->SetStartSize(0.4f);
  auto* look = effect->AddComponent<ParticleSystemRenderer>();
  auto material = std::make_shared<Material>("Burst");
  auto picture = std::make_shared<Texture>("Burst", 8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) picture->SetPixel(x, y, {0, 230, 0, 255});
  material->SetMainTexture(picture);
  look->SetSharedMaterial(material);
  // No time is stepped between Play and the draw, so all 40 particles have to be alive at once.
  system->Play();
  const auto frame = DrawFrame();
  EXPECT_EQ(renderer.lastFrame().particles, 40);
  EXPECT_EQ(renderer.lastFrame().drawCalls, 2);
  const Color32 c = Center(*frame);
  // The particle shader's shade is 0.85 at a chip's middle, where a green of 230 comes to about
  // 195.
  EXPECT_GT(c.g, 150);
  EXPECT_LT(c.r, 60);
}

// The last pair's burst flies with no cube left in the frame: its chips still blend by their own
// alpha, whatever state the frame began in, so a half-clear chip over black shows half its colour.
TEST_F(SceneRendererTest, ParticlesWithoutCubesBlendByTheirOwnAlpha) {
  SceneObject* effect = SceneObject::Create("Burst");
  effect->transform().SetPosition({0, 0, 3});
  auto* system = effect->AddComponent<ParticleSystem>();
  system->SetDuration(0);
  system->SetEmissionCount(1);
  system->SetStartSpeed(0);
  system->SetStartSize(0.4f);
  auto* look = effect->AddComponent<ParticleSystemRenderer>();
  auto material = std::make_shared<Material>("Burst");
  material->SetColor({1, 1, 1, 0.5f});
  auto picture = std::make_shared<Texture>("Burst", 8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) picture->SetPixel(x, y, {0, 200, 0, 255});
  material->SetMainTexture(picture);
  look->SetSharedMaterial(material);
  system->Play();
  const auto frame = DrawFrame();
  ASSERT_EQ(renderer.lastFrame().particles, 1);
  ASSERT_EQ(renderer.lastFrame().cubes, 0);
  // The chip's middle is shaded to 0.85 of its colour: 200 * 0.85 * 0.5 = 85.
  const Color32 c = Center(*frame);
  EXPECT_NEAR(c.g, 85, 12);
}

TEST_F(SceneRendererTest, AScreenshotOnDiskIsTheFrameThatWasDrawn) {
  // The cube sits off centre so that a flipped or mirrored picture would not match.
  AddCube({0.5f, 0.2f, 5}, {10, 200, 90, 255});
  const auto frame = DrawFrame();
  TempFolder folder("lumarith-shot");
  // The folder "deeper" does not exist yet, so saving also has to create it.
  const auto path = folder.path() / "deeper" / "shot.png";
  std::string error;
  ASSERT_TRUE(SaveScreenshot(path, kSize, &error)) << error;
  const auto loaded = LoadPng(path, "shot", &error);
  ASSERT_NE(loaded, nullptr) << error;
  // PNG is lossless and both pictures were made opaque by ReadFrame, so the pixels can be compared
  // exactly.
  EXPECT_EQ(loaded->pixels(), frame->pixels());
}

}  // namespace
}  // namespace engine::sdl
