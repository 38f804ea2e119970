#pragma once
// A headless game world for tests: the runtime at a fixed frame time (60 a second unless asked),
// the shipped assets, a user data folder of the test's own and the game scene built as the app
// builds it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_world.h"
#include "engine/testing/temp_folder.h"
#include "game/scene/content_check.h"

class GameTestWorld {
 public:
  struct Options {
    // Where the content is read from; the shipped assets when empty.
    std::filesystem::path assetRoot;
    // The player's data; a fresh folder of the world's own when empty. Two worlds made one
    // after the other on the same folder are two runs of the app on one machine.
    std::filesystem::path userFolder;
    float frameTime = engine::HeadlessWorld::kDefaultFrameTime;
    // The developer aids of a run with --dev.
    bool developerAids = false;
  };

  GameTestWorld() : GameTestWorld(Options{}) {}
  explicit GameTestWorld(const Options& options);
  // With the content read from `assetRoot` instead of the shipped assets, or at another frame
  // time.
  explicit GameTestWorld(const std::filesystem::path& assetRoot,
                         float frameTime = engine::HeadlessWorld::kDefaultFrameTime)
      : GameTestWorld(Options{assetRoot, {}, frameTime}) {}

  // Where the shipped content is.
  static std::filesystem::path ShippedAssets();

  engine::HeadlessWorld& world() { return world_; }
  const std::filesystem::path& userFolder() const { return userFolderPath_; }
  // What the start-up check found wrong with the content.
  const std::vector<ContentProblem>& contentProblems() const { return contentProblems_; }

 private:
  std::vector<ContentProblem> contentProblems_;
  std::optional<engine::TempFolder> ownUserFolder_;
  std::filesystem::path userFolderPath_;
  engine::HeadlessWorld world_;
};
