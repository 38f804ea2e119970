/*
 * Settles the user data folder, starts the runtime at the asked frame time, then builds the scene
 * and keeps the content problems found.
 */
#include "game/testing/game_test_world.h"

#include "engine/core/user_data.h"
#include "game/scene/game_scene.h"

namespace {

std::filesystem::path UserFolderOf(const GameTestWorld::Options& options,
                                   std::optional<engine::TempFolder>& own) {
  if (!options.userFolder.empty()) return options.userFolder;
  own.emplace("lumarith-game");
  return own->path();
}

}  // namespace

// UserFolderOf fills ownUserFolder_, so that member must stay declared before userFolderPath_.
GameTestWorld::GameTestWorld(const Options& options)
    : userFolderPath_(UserFolderOf(options, ownUserFolder_)), world_(options.frameTime) {
  // Set before the build, so that whatever it loads comes from this folder.
  engine::UserData::SetFolder(userFolderPath_);
  contentProblems_ = GameScene::Build(
      {options.assetRoot.empty() ? ShippedAssets() : options.assetRoot, options.developerAids});
}

std::filesystem::path GameTestWorld::ShippedAssets() {
  return LUMARITH_ASSETS_DIR;
}
