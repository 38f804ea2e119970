// At the zoom a variant starts at, the whole block is in view in a portrait and in a landscape
// window: no corner of any cube falls outside the picture or before the near plane, at rest and
// after the block has been turned.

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
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/rules/game.h"
#include "game/rules/game_classes.h"
#include "game/rules/game_type.h"
#include "game/screens/block_rotation.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_test_world.h"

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

}  // namespace
