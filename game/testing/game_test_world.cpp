#include "game/testing/game_test_world.h"

#include "engine/core/user_data.h"
#include "game/scene/game_scene.h"

GameTestWorld::GameTestWorld() : GameTestWorld(ShippedAssets()) {}

GameTestWorld::GameTestWorld(const std::filesystem::path& assetRoot, float frameTime)
    : world_(frameTime) {
  engine::UserData::SetFolder(userFolder_.path());
  GameScene::Build({assetRoot});
}

std::filesystem::path GameTestWorld::ShippedAssets() {
  return LUMARITH_ASSETS_DIR;
}
