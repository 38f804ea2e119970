#pragma once
// A headless game world for tests: the runtime at 60 frames a second, the shipped assets, a
// user data folder of the test's own and the game scene built as the app builds it.

#include <filesystem>
#include <string>

#include "engine/backend/headless/headless_world.h"

class GameTestWorld {
 public:
  GameTestWorld();
  // With the content read from `assetRoot` instead of the shipped assets.
  explicit GameTestWorld(const std::filesystem::path& assetRoot);
  ~GameTestWorld();

  engine::HeadlessWorld& world() { return world_; }
  const std::filesystem::path& userFolder() const { return userFolder_; }

 private:
  std::filesystem::path userFolder_;
  engine::HeadlessWorld world_;
};
