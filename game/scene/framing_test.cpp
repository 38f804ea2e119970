// At the zoom a variant starts at, the whole block is in view in a portrait and in a landscape
// window: no corner of any cube falls outside the picture or before the near plane, at rest and
// after the block has been turned. And a block at rest lies under no part of the in-game display
// (buttons, panels, the zoom slider, the selected cube's preview, a variant's own row) at any
// window size the window allows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/screen.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_layout.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/rules/game.h"
#include "game/rules/game_classes.h"
#include "game/rules/game_type.h"
#include "game/screens/interface_style.h"
#include "game/screens/play/block_rotation.h"
#include "game/screens/play/game_menu_ui.h"
#include "game/screens/play/selected_cube.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_test_world.h"
#include "game/testing/screen_driver.h"

namespace {

struct Window {
  const char* name;
  int width, height;
};
constexpr Window kWindows[] = {{"portrait", 720, 1280}, {"landscape", 1280, 720}};

// Corners of the block's cubes the main camera does not show.
int CornersOutOfView(const GameBlock& block) {
  const engine::Camera& camera = *engine::Camera::main();
  const glm::vec2 screen = engine::Screen::size();
  int outside = 0;
  for (const Cube* cube : block.cubes) {
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                            (corner & 4) ? 0.5f : -0.5f);
      const glm::vec3 p = camera.WorldToScreenPoint(cube->transform().TransformPoint(local));
      const bool shown = p.z > camera.nearClipPlane() && p.x >= 0 && p.y >= 0 && p.x <= screen.x &&
                         p.y <= screen.y;
      outside += shown ? 0 : 1;
    }
  }
  return outside;
}

TEST(FramingTest, EveryVariantStartsWithItsWholeBlockInViewInBothWindowShapes) {
  GameTestWorld test;
  engine::HeadlessWorld& world = test.world();
  world.Step();
  UIManager::SetState(UIManager::State::gameInProgress);
  std::string report;
  for (GameType* type : GameType::All()) {
    for (const bool sphere : {false, true}) {
      if (sphere && !type->allowSphereShape) continue;
      type->isSphere = sphere;
      // The block as its game builds it, at the zoom of a variant never zoomed before; a points
      // game stands in for classes that only change the rules.
      auto game = GameClasses::Create("PointsGame");
      game->SetGameType(type);
      engine::SceneObject* object = engine::Resources::Instantiate(
          type->gameBlockTemplate.empty() ? GameType::kDefaultBlockTemplate
                                          : type->gameBlockTemplate);
      GameBlock* block = object->GetComponent<GameBlock>();
      block->CreateBlock(type->origin, type->blockSize, type->blockLayout());
      block->transform().SetLocalScale(glm::vec3(type->blockScale));
      world.Step();  // the rotation starts: the block at its rest turn
      BlockRotation* rotation = object->GetComponent<BlockRotation>();
      for (const Window& window : kWindows) {
        world.SetScreenSize(window.width, window.height);
        for (const glm::vec2 turn : {glm::vec2(0, 0), glm::vec2(45, 0), glm::vec2(0, -60)}) {
          rotation->Rotate(turn.x, turn.y);
          const int outside = CornersOutOfView(*block);
          EXPECT_EQ(outside, 0) << type->name << (sphere ? " sphere " : " cube ") << window.name
                                << " turned " << turn.x << "," << turn.y;
          if (turn == glm::vec2(0, 0))
            report += type->name + (sphere ? " sphere " : " cube ") + window.name + ": " +
                      std::to_string(outside) + " of " + std::to_string(8 * block->cubes.size()) +
                      "\n";
        }
        rotation->ResetRotation();
      }
      block->ClearBlock();
      engine::World::Destroy(object);
      game->Dispose();
      world.Step();
    }
  }
  RecordProperty("corners_out_of_view", report);
}

// Where a cube shows on the screen: the bounds of its corners' pictures.
engine::Rect Silhouette(const Cube& cube) {
  const engine::Camera& camera = *engine::Camera::main();
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                          (corner & 4) ? 0.5f : -0.5f);
    const glm::vec2 p(camera.WorldToScreenPoint(cube.transform().TransformPoint(local)));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return engine::Rect::FromMinMax(lo, hi);
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  constexpr float kSlack = 0.5f;
  return a.min.x < b.max().x - kSlack && b.min.x < a.max().x - kSlack &&
         a.min.y < b.max().y - kSlack && b.min.y < a.max().y - kSlack;
}

struct Part {
  std::string name;
  engine::Rect box;
};

// What the in-game display puts on the screen: every piece of it that is drawn or takes the
// pointer, and the selected cube's preview where it shows when a cube is chosen.
std::vector<Part> DisplayParts() {
  std::vector<engine::Graphic*> graphics;
  GameMenuUI::Instance()->sceneObject().GetComponentsInChildren(graphics);
  for (const auto& attached : GameMenuUI::Instance()->attachedSceneObjects)
    if (attached) attached->GetComponentsInChildren(graphics);
  std::vector<Part> parts;
  for (const engine::Graphic* graphic : graphics) {
    const engine::SceneObject& object = graphic->sceneObject();
    const engine::CanvasGroupEffect groups = engine::CanvasGroup::EffectOn(object);
    const bool drawn = graphic->alpha() * groups.alpha > 0;
    const bool takesPointer = graphic->raycastTarget() && groups.blocksRaycasts;
    if (!object.activeInHierarchy() || !(drawn || takesPointer)) continue;
    parts.push_back({object.name(), engine::UiLayout::ScreenRectOf(object)});
  }
  const engine::SceneObject& preview = SelectedCube::Instance()->sceneObject();
  const engine::UiFrame own = engine::UiLayout::FrameOf(preview);
  const engine::UiFrame parent = engine::UiLayout::FrameOf(*preview.parent());
  parts.push_back(
      {"SelectedCube shown",
       engine::Rect::FromMinMax(parent.ToScreen(own.rect.min), parent.ToScreen(own.rect.max()))});
  return parts;
}

struct Start {
  const char* type;
  bool sphere;
};

class FramingClearOfTheDisplayTest : public ::testing::TestWithParam<Start> {};

// A game started through the menus, its block flown in and at rest, then the window set to each
// size: every cube shows inside the window and clear of every part of the display.
TEST_P(FramingClearOfTheDisplayTest, NoCubeOfTheBlockAtRestLiesUnderThePanelsOrControls) {
  GameTestWorld test;
  engine::HeadlessWorld& world = test.world();
  world.SetScreenSize(1280, 720);
  ScreenDriver screens(world);
  ASSERT_TRUE(screens.StartThroughMenus({GetParam().type, GetParam().sphere}));
  const GameBlock& block = *Game::current()->gameBlock();
  const glm::ivec2 smallest = InterfaceStyle::kSmallestWindow;
  const glm::ivec2 sizes[] = {
      {540, 960},   {1280, 720},           {smallest.x, smallest.y}, {smallest.y, smallest.y},
      {3840, 2160}, {2160, 3840},          {3840, smallest.y},       {smallest.x, 2160},
      {1920, 1080}, {smallest.x + 1, 1200}};
  for (const glm::ivec2 size : sizes) {
    world.SetScreenSize(size.x, size.y);
    // The interface fits the new size on its next tick, the frame on the one after.
    world.Step();
    world.Step();
    const std::vector<Part> parts = DisplayParts();
    const engine::Rect window{glm::vec2(0.0f), glm::vec2(size)};
    int under = 0;
    int outside = 0;
    std::string firstUnder;
    for (const Cube* cube : block.cubes) {
      const engine::Rect shows = Silhouette(*cube);
      if (shows.min.x < 0 || shows.min.y < 0 || shows.max().x > window.max().x ||
          shows.max().y > window.max().y)
        ++outside;
      for (const Part& part : parts) {
        if (!Overlap(shows, part.box)) continue;
        if (under++ == 0) firstUnder = part.name;
      }
    }
    EXPECT_EQ(outside, 0) << size.x << "x" << size.y;
    EXPECT_EQ(under, 0) << size.x << "x" << size.y << ": cubes under " << firstUnder;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, FramingClearOfTheDisplayTest,
    ::testing::Values(Start{"StandardGame", false}, Start{"StandardGame", true},
                      Start{"LimitedTimeGame", false}, Start{"LimitedTimeGame", true},
                      Start{"SpeedCube", false}, Start{"GiantGame", false}, Start{"MatchIt", false},
                      Start{"MatchIt", true}, Start{"PictureSearch", false},
                      Start{"PictureSearch", true}, Start{"CubeBuilder", false}),
    [](const auto& start) {
      return std::string(start.param.type) + (start.param.sphere ? "Sphere" : "Cube");
    });

}  // namespace
