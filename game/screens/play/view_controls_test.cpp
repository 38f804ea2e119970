// The block view controls and effects: turning, zooming, the selected-cube preview, the
// disintegration effects and the two motion components.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/backend/headless/headless_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_test_scene.h"
#include "game/block/cube.h"
#include "game/block/cubes_collection.h"
#include "game/block/game_block.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/screens/hover.h"
#include "game/screens/play/block_rotation.h"
#include "game/screens/play/cube_particles_manager.h"
#include "game/screens/play/disintegrate_particle.h"
#include "game/screens/play/selected_cube.h"
#include "game/screens/play/zoom_slider.h"
#include "game/screens/rotater.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_test_world.h"

namespace {

constexpr float kFrame = 0.02f;
// Where the zoom slider lies on screen, in a corner clear of the block: 200 pixels wide.
constexpr glm::vec2 kSliderMin{20, 680};
constexpr glm::vec2 kSliderSize{200, 20};

glm::vec2 SliderPoint(float fraction) {
  return kSliderMin + glm::vec2(kSliderSize.x * fraction, kSliderSize.y * 0.5f);
}

// The turn of `to` relative to `from` about the local axis `axis` (0 x, 1 y), in degrees;
// `offAxis` collects what is left on the other axes, which a clean turn leaves at zero.
float TurnDegrees(const glm::quat& from, const glm::quat& to, int axis, float& offAxis) {
  const glm::quat d = glm::inverse(from) * to;
  const float along = axis == 0 ? d.x : d.y;
  offAxis = std::abs(axis == 0 ? d.y : d.x) + std::abs(d.z);
  return glm::degrees(2.0f * std::atan2(along, d.w));
}

// q and -q are the same turn.
bool SameRotation(const glm::quat& a, const glm::quat& b) {
  const glm::vec4 va(a.x, a.y, a.z, a.w);
  const glm::vec4 vb(b.x, b.y, b.z, b.w);
  return std::min(glm::length(va - vb), glm::length(va + vb)) < 1e-4f;
}

// The game scene as the app builds it, at 50 frames a second, with a user data folder of its
// own and the zoom slider and selected-cube preview on a canvas.
class ViewControlsTest : public ::testing::Test {
 public:
  ViewControlsTest() {
    engine::SceneObject* canvas = engine::testing::MakeCanvas("ViewControlsCanvas", 100);
    engine::SceneObject* zoom =
        engine::testing::MakeImage("ZoomSlider", canvas, kSliderMin, kSliderSize);
    slider = zoom->AddComponent<engine::Slider>();
    zoom->AddComponent<ZoomSlider>();
    engine::SceneObject* preview =
        engine::testing::MakeImage("SelectedCube", canvas, {1150, 20}, {100, 100});
    preview->AddComponent<SelectedCube>();
    world.Step();
  }

  // A standard game in play, assembled, with its rotation component started.
  GameBlock* StartGame(bool fixed = false, bool sphere = false) {
    GameType* type = GameType::Find("StandardGame");
    EXPECT_NE(type, nullptr);
    type->isFixed = fixed;
    type->isSphere = sphere;
    Game* game = type->CreateGameInstance();
    game->CreateGame(type);
    UIManager::SetState(UIManager::State::gameInProgress);  // past the first-play instructions
    world.RunFor(type->assembleDuration + 0.1f);
    return game->gameBlock();
  }

  static BlockRotation* RotationOf(GameBlock* block) {
    return block->sceneObject().GetComponent<BlockRotation>();
  }

  // A press far from the slider, recognised as a pan by its first move, then `step`.
  void Pan(glm::vec2 step, int pointerId = 0) {
    const glm::vec2 start{640, 200};
    const glm::vec2 recognised = start + glm::vec2(40, 0);
    world.PointerDown(start, pointerId);
    world.PointerMove(recognised, pointerId);
    world.PointerMove(recognised + step, pointerId);
    world.PointerUp(recognised + step, pointerId);
  }

  GameTestWorld gameWorld{GameTestWorld::ShippedAssets(), kFrame};
  engine::HeadlessWorld& world = gameWorld.world();
  engine::Slider* slider = nullptr;
};

TEST_F(ViewControlsTest, PanOfTenPixelsInAFiftiethTurnsYawMinusOneAndPitchPlusOne) {
  GameBlock* block = StartGame();
  BlockRotation* rotation = RotationOf(block);
  ASSERT_NE(rotation, nullptr);
  ASSERT_NE(rotation->yaw, nullptr);
  ASSERT_NE(rotation->pitch, nullptr);
  EXPECT_EQ(rotation->cubesHolder, block->cubesHolder);

  const glm::vec2 start{640, 200};
  world.PointerDown(start);
  world.PointerMove(start + glm::vec2(40, 0));
  const glm::quat yawBefore = rotation->yaw->localRotation();
  const glm::quat pitchBefore = rotation->pitch->localRotation();
  world.PointerMove(start + glm::vec2(50, 10));

  float offAxis = 0;
  EXPECT_NEAR(TurnDegrees(yawBefore, rotation->yaw->localRotation(), 1, offAxis), -1.0f, 1e-3f);
  EXPECT_LT(offAxis, 1e-6f);
  EXPECT_NEAR(TurnDegrees(pitchBefore, rotation->pitch->localRotation(), 0, offAxis), 1.0f, 1e-3f);
  EXPECT_LT(offAxis, 1e-6f);
  // The cubes stay in the block, whichever pivot holds them.
  EXPECT_TRUE(block->cubesHolder->sceneObject().IsDescendantOf(&block->sceneObject()));
  EXPECT_EQ(block->cubes.front()->transform().parent(), block->cubesHolder);
  world.PointerUp(start + glm::vec2(50, 10));
}

TEST_F(ViewControlsTest, PanLeavesTheBlockAloneWhenTurningIsNotAllowed) {
  struct Case {
    const char* name;
    bool fixed;
    std::function<void(ViewControlsTest&)> arrange;
    std::function<void(ViewControlsTest&)> pan;
  };
  const auto nothing = [](ViewControlsTest&) {};
  const auto plainPan = [](ViewControlsTest& t) { t.Pan({30, 30}); };
  const Case cases[] = {
      {"fixed rotation", true, nothing, plainPan},
      {"paused", false,
       [](ViewControlsTest& t) {
         UIManager::SetState(UIManager::State::gamePaused);
         t.world.Step();
       },
       plainPan},
      {"main menu", false,
       [](ViewControlsTest& t) {
         UIManager::SetState(UIManager::State::mainMenu);
         t.world.Step();
       },
       plainPan},
      // One finger holds the zoom slider while another drags across the block.
      {"zoom slider held", false,
       [](ViewControlsTest& t) { t.world.PointerDown(SliderPoint(0.5f), 0); },
       [](ViewControlsTest& t) {
         t.Pan({30, 30}, 1);
         t.world.PointerUp(SliderPoint(0.5f), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameBlock* block = StartGame(c.fixed);
    c.arrange(*this);
    const glm::quat before = block->cubesHolder->rotation();
    c.pan(*this);
    EXPECT_TRUE(SameRotation(block->cubesHolder->rotation(), before));
    Game::current()->Dispose();
    world.Step();
  }
  // Once everything allows it again, the same pan turns the block.
  GameBlock* block = StartGame();
  const glm::quat before = block->cubesHolder->rotation();
  Pan({30, 30});
  EXPECT_FALSE(SameRotation(block->cubesHolder->rotation(), before));
}

TEST_F(ViewControlsTest, RestartPutsTheBlockBackAtItsRestRotation) {
  GameBlock* block = StartGame();
  const glm::quat rest = engine::Transform::FromEuler({320.0f, 38.3f, 269.95f});
  EXPECT_TRUE(SameRotation(block->cubesHolder->rotation(), rest));
  Pan({25, -40});
  ASSERT_FALSE(SameRotation(block->cubesHolder->rotation(), rest));
  Game::current()->RestartGame();
  EXPECT_TRUE(SameRotation(block->cubesHolder->rotation(), rest));
}

// Where the block's cubes are centred, in world space, found from the cubes alone: the middle of
// a full cube's grid, or the centre of the sphere through four cubes of a sphere.
glm::vec3 CentreOfCubes(const GameBlock& block, bool sphere) {
  const auto& cubes = block.cubes;
  if (!sphere) {
    glm::vec3 sum(0.0f);
    for (const Cube* cube : cubes) sum += cube->transform().position();
    return sum / static_cast<float>(cubes.size());
  }
  // |p - c|² is the same for every cube p: 2 (p_k - p_0) · c = |p_k|² - |p_0|².
  const glm::vec3 p0 = cubes[0]->transform().position();
  glm::mat3 rows;
  glm::vec3 rhs;
  for (int k = 0; k < 3; ++k) {
    const glm::vec3 pk = cubes[static_cast<std::size_t>(k) * 37 + 11]->transform().position();
    const glm::vec3 row = 2.0f * (pk - p0);
    rows[0][k] = row.x;
    rows[1][k] = row.y;
    rows[2][k] = row.z;
    rhs[k] = glm::dot(pk, pk) - glm::dot(p0, p0);
  }
  return glm::inverse(rows) * rhs;
}

// A block, cube or sphere, keeps its place when it is turned and when the game restarts: it
// turns about its own centre, and a rebuilt sphere is shifted to the same place, not further.
TEST_F(ViewControlsTest, TheBlockTurnsAboutItsOwnCentreAndKeepsItsPlaceAcrossRestarts) {
  struct Case {
    bool sphere;
    glm::vec3 centreFromTheBlock;  // the sphere's shift of one unit to the left, at rest
  };
  const Case cases[] = {{false, glm::vec3(0.0f)}, {true, glm::vec3(-0.5f, 0.5f, 0.5f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sphere ? "sphere" : "cube");
    GameBlock* block = StartGame(false, c.sphere);
    const glm::vec3 centre = CentreOfCubes(*block, c.sphere);
    EXPECT_NEAR(glm::distance(centre - block->transform().position(), c.centreFromTheBlock), 0,
                1e-3f);
    for (const glm::vec2 step : {glm::vec2(25, -40), glm::vec2(-60, 10), glm::vec2(5, 70)}) {
      Pan(step);
      EXPECT_NEAR(glm::distance(CentreOfCubes(*block, c.sphere), centre), 0, 1e-3f);
    }
    for (int restart = 0; restart < 3; ++restart) {
      Game::current()->RestartGame();
      world.RunFor(Game::current()->gameType()->assembleDuration + 0.1f);
      EXPECT_NEAR(glm::distance(CentreOfCubes(*block, c.sphere), centre), 0, 1e-3f) << restart;
    }
    Game::current()->Dispose();
    world.Step();
  }
}

TEST_F(ViewControlsTest, ZoomFollowsAtOnceButIsStoredPerVariantOnlyOnRelease) {
  GameBlock* block = StartGame();
  const GameType* type = Game::current()->gameType();
  const std::string key = type->leaderboardID() + "Zoom_Slider_Value";
  const auto depthAt = [type](float v) {
    return type->zoomFar + (type->zoomNear - type->zoomFar) * v;
  };
  EXPECT_FLOAT_EQ(ZoomSlider::value(), 0.5f);
  EXPECT_NEAR(block->transform().position().z, depthAt(0.5f), 1e-4f);

  world.PointerDown(SliderPoint(0.75f));
  EXPECT_TRUE(ZoomSlider::zooming());
  EXPECT_NEAR(block->transform().position().z, depthAt(0.75f), 1e-4f);
  world.PointerMove(SliderPoint(1.0f));
  EXPECT_NEAR(block->transform().position().z, depthAt(1.0f), 1e-4f);
  EXPECT_FALSE(engine::PreferenceStore::HasKey(key));
  world.PointerUp(SliderPoint(1.0f));
  EXPECT_FALSE(ZoomSlider::zooming());
  EXPECT_FLOAT_EQ(engine::PreferenceStore::GetFloat(key, -1), 1.0f);

  // The same variant comes back where it was left; another variant starts in the middle.
  Game::current()->Dispose();
  world.Step();
  StartGame();
  EXPECT_FLOAT_EQ(ZoomSlider::value(), 1.0f);
  Game::current()->Dispose();
  world.Step();
  block = StartGame(false, true);
  EXPECT_FLOAT_EQ(ZoomSlider::value(), 0.5f);
  EXPECT_NEAR(block->transform().position().z, depthAt(0.5f), 1e-4f);
}

TEST_F(ViewControlsTest, PreviewPopsUpOnSelectionAndATapOnItDeselects) {
  GameBlock* block = StartGame();
  engine::Transform& preview = SelectedCube::Instance()->transform();
  EXPECT_EQ(preview.localScale(), glm::vec3(0.0f));

  // A tap on a cube through the player's pointer path selects it and shows its picture.
  const auto tap = engine::HeadlessWorld::TapPointOf(block->cubes.front()->sceneObject());
  ASSERT_TRUE(tap.has_value());
  world.Click(*tap);
  ASSERT_EQ(block->selectedCubes.size(), 1u);
  world.RunFor(SelectedCube::kShowDuration + kFrame);
  EXPECT_EQ(preview.localScale(), glm::vec3(1.0f));
  const int design = block->selectedCubes.front()->textureIndex();
  EXPECT_EQ(SelectedCube::Instance()->cubeImage->sprite(), CubesCollection::CubeSprites()[design]);

  ASSERT_TRUE(world.ClickByName("SelectedCube"));
  EXPECT_TRUE(block->selectedCubes.empty());
  world.RunFor(SelectedCube::kDefaultHideDuration + kFrame);
  EXPECT_EQ(preview.localScale(), glm::vec3(0.0f));

  // Whichever call came last wins, even over a longer tween still running.
  SelectedCube::ShowCube(design);
  world.RunFor(0.1f);
  SelectedCube::HideCube(0.5f);
  SelectedCube::ShowCube(design);
  world.RunFor(0.6f);
  EXPECT_EQ(preview.localScale(), glm::vec3(1.0f));
  SelectedCube::HideCube();
  world.RunFor(0.1f);
  SelectedCube::HideCube(0);  // a new game hides it at once
  world.RunFor(0.3f);
  EXPECT_EQ(preview.localScale(), glm::vec3(0.0f));
}

// Every pixel of the test atlas tells where it is.
engine::Color32 CoordinateColour(int x, int y) {
  return {static_cast<std::uint8_t>(x / 8), static_cast<std::uint8_t>(y / 8),
          static_cast<std::uint8_t>(x % 8 * 8 + y % 8), 255};
}

std::shared_ptr<engine::Texture> MakeCoordinateAtlas(int height = 2048) {
  auto atlas = std::make_shared<engine::Texture>("atlas", 2048, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 2048; ++x) atlas->SetPixel(x, y, CoordinateColour(x, y));
  return atlas;
}

TEST(CubeParticlesManagerTest, TilesAreReadRowByRowFromTheAtlasTopLeft) {
  engine::HeadlessWorld world(kFrame);
  auto* manager =
      engine::SceneObject::Create("CubeParticlesManager")->AddComponent<CubeParticlesManager>();
  manager->atlasTexture = MakeCoordinateAtlas();
  struct Case {
    int tile;
    int x;
    int y;
  };
  const Case cases[] = {
      {0, 0, 1920}, {15, 1920, 1920}, {16, 0, 1792}, {17, 128, 1792}, {255, 1920, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    const std::vector<engine::Color32> pixels = manager->GetPixels(c.tile);
    ASSERT_EQ(pixels.size(), 128u * 128u);
    EXPECT_EQ(pixels.front(), CoordinateColour(c.x, c.y));
    EXPECT_EQ(pixels[128], CoordinateColour(c.x, c.y + 1));  // rows run upwards
    EXPECT_EQ(pixels.back(), CoordinateColour(c.x + 127, c.y + 127));
  }
  EXPECT_TRUE(manager->GetPixels(256).empty());  // below the atlas
  manager->atlasTexture.reset();
  EXPECT_TRUE(manager->GetPixels(0).empty());

  // An atlas of nine rows (one per family) starts its first row nine tiles from the bottom.
  manager->atlasTexture = MakeCoordinateAtlas(1152);
  manager->atlasHeight = 1152;
  const Case trimmed[] = {{0, 0, 1024}, {15, 1920, 1024}, {16, 0, 896}, {143, 1920, 0}};
  for (const Case& c : trimmed) {
    SCOPED_TRACE(c.tile);
    const std::vector<engine::Color32> pixels = manager->GetPixels(c.tile);
    ASSERT_EQ(pixels.size(), 128u * 128u);
    EXPECT_EQ(pixels.front(), CoordinateColour(c.x, c.y));
    EXPECT_EQ(pixels.back(), CoordinateColour(c.x + 127, c.y + 127));
  }
  EXPECT_TRUE(manager->GetPixels(144).empty());  // below the last row
}

TEST_F(ViewControlsTest, EachBurstCarriesItsCubesPictureAndFreesItselfWhenItsParticlesDie) {
  GameBlock* block = StartGame();
  CubeParticlesManager* manager = CubeParticlesManager::Instance();
  ASSERT_NE(manager, nullptr);
  manager->atlasTexture = MakeCoordinateAtlas();
  ASSERT_EQ(CubeParticlesManager::pool().size(), 20u);

  // 21 at once: every pooled effect is busy, so one more is made.
  std::vector<DisintegrateParticle*> effects;
  for (int i = 0; i < 21; ++i) {
    SCOPED_TRACE(i);
    Cube* cube = block->cubes[static_cast<std::size_t>(i) * 5];
    CubeParticlesManager::Disintegrate(*cube);
    // The first free effect in pool order is taken, so burst i plays on effect i.
    ASSERT_GT(CubeParticlesManager::pool().size(), static_cast<std::size_t>(i));
    DisintegrateParticle* effect = CubeParticlesManager::pool()[static_cast<std::size_t>(i)].Get();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->sceneObject().activeSelf());
    effects.push_back(effect);
    EXPECT_TRUE(effect->ParticleSystem()->isPlaying());
    EXPECT_EQ(effect->transform().position(), cube->transform().position());
    const auto& texture = effect->sceneObject()
                              .GetComponent<engine::ParticleSystemRenderer>()
                              ->sharedMaterial()
                              ->mainTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixels(), manager->GetPixels(cube->textureIndex()));
  }
  EXPECT_EQ(CubeParticlesManager::pool().size(), 21u);
  // Each effect has a texture of its own: the last picture did not overwrite the first.
  EXPECT_EQ(effects.front()
                ->sceneObject()
                .GetComponent<engine::ParticleSystemRenderer>()
                ->sharedMaterial()
                ->mainTexture()
                ->pixels(),
            manager->GetPixels(block->cubes[0]->textureIndex()));

  world.RunFor(2.0f);
  for (const auto& ref : CubeParticlesManager::pool())
    EXPECT_FALSE(ref->sceneObject().activeSelf());
  // Free again: the next burst reuses the first effect instead of growing the pool.
  CubeParticlesManager::Disintegrate(*block->cubes[0]);
  EXPECT_EQ(CubeParticlesManager::pool().size(), 21u);
  EXPECT_TRUE(CubeParticlesManager::pool().front()->sceneObject().activeSelf());
}

TEST(MotionTest, HoverBobsAndSwaysAboutItsStartAndWrapsItsPhasesAt360) {
  engine::HeadlessWorld world(kFrame);
  engine::SceneObject* object = engine::SceneObject::Create("Hovering");
  object->transform().SetPosition({1, 2, 3});
  auto* hover = object->AddComponent<Hover>();
  EXPECT_EQ(hover->startPos, glm::vec3(1, 2, 3));
  world.Steps(10);  // 0.2 s: phases 0.2 and 1.0
  const glm::vec3 expected{1 + 0.1f * std::sin(1.0f), 2 + 0.25f * std::sin(0.2f), 3};
  EXPECT_NEAR(glm::length(object->transform().position() - expected), 0, 1e-5f);

  hover->h = 359.95f;
  world.Step();  // 359.95 + 0.1 wraps to 0.05
  EXPECT_NEAR(hover->h, 0.05f, 1e-3f);
  EXPECT_NEAR(object->transform().position().x, 1 + 0.1f * std::sin(hover->h), 1e-5f);

  // Switched off from the start, it leaves the object where it is.
  engine::SceneObject* still = engine::SceneObject::Create("Still");
  still->SetActive(false);
  still->AddComponent<Hover>()->disableOnAwake = true;
  still->SetActive(true);
  world.Steps(10);
  EXPECT_EQ(still->transform().position(), glm::vec3(0.0f));
}

TEST(MotionTest, RotaterSpinsTwentyFiveDegreesASecondAboutItsOwnUpAxis) {
  engine::HeadlessWorld world(kFrame);
  engine::SceneObject* object = engine::SceneObject::Create("Spinning");
  const glm::quat tilt = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  object->transform().SetRotation(tilt);
  object->AddComponent<Rotater>();
  world.RunFor(1.0f);
  float offAxis = 0;
  EXPECT_NEAR(TurnDegrees(tilt, object->transform().rotation(), 1, offAxis), 25.0f, 1e-2f);
  EXPECT_LT(offAxis, 1e-5f);
}

}  // namespace
