#include "game/testing/game_test_world.h"

#include <stdlib.h>

#include "engine/core/user_data.h"
#include "game/scene/game_scene.h"

namespace {

std::filesystem::path MakeUserFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumarith-game-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return std::filesystem::temp_directory_path();
  return pattern;
}

}  // namespace

GameTestWorld::GameTestWorld() : GameTestWorld(LUMARITH_ASSETS_DIR) {}

GameTestWorld::GameTestWorld(const std::filesystem::path& assetRoot)
    : userFolder_(MakeUserFolder()) {
  engine::UserData::SetFolder(userFolder_);
  GameScene::Build({assetRoot});
}

GameTestWorld::~GameTestWorld() {
  std::error_code ignored;
  std::filesystem::remove_all(userFolder_, ignored);
}
