#pragma once
// Runs of the app one after another on one machine: each run a fresh runtime with the shipped
// scene, all on the same user data folder, so that what one run stores the next one reads.

#include <optional>

#include "engine/backend/headless/headless_world.h"
#include "engine/core/user_data.h"
#include "engine/testing/temp_folder.h"
#include "game/scene/game_scene.h"
#include "game/testing/game_test_world.h"

class AppRuns {
 public:
  ~AppRuns() {
    world_.reset();
    engine::UserData::SetFolder({});
  }

  // Ends the run before, if any (waiting for what it was still writing), and starts the next.
  engine::HeadlessWorld& Start() {
    world_.reset();
    engine::UserData::SetFolder(folder_.path());
    world_.emplace();
    GameScene::Build({GameTestWorld::ShippedAssets()});
    world_->Step();
    return *world_;
  }

  engine::HeadlessWorld& world() { return *world_; }

 private:
  engine::TempFolder folder_{"lumarith-runs"};
  std::optional<engine::HeadlessWorld> world_;
};
