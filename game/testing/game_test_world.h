#pragma once
// A headless game world for tests: the runtime at a fixed frame time (60 a second unless asked),
// the shipped assets, a user data folder of the test's own and the game scene built as the app
// builds it.

#include <filesystem>
#include <string>

#include "engine/backend/headless/headless_world.h"
#include "engine/testing/temp_folder.h"

class GameTestWorld {
 public:
  GameTestWorld();
  // With the content read from `assetRoot` instead of the shipped assets, or at another frame
  // time.
  explicit GameTestWorld(const std::filesystem::path& assetRoot,
                         float frameTime = engine::HeadlessWorld::kDefaultFrameTime);

  // Where the shipped content is.
  static std::filesystem::path ShippedAssets();

  engine::HeadlessWorld& world() { return world_; }
  const std::filesystem::path& userFolder() const { return userFolder_.path(); }

 private:
  engine::TempFolder userFolder_{"lumarith-game"};
  engine::HeadlessWorld world_;
};
