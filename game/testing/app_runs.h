#pragma once
// Runs of the app one after another on one machine: each run a fresh runtime with the shipped
// scene, all on the same user data folder, so that what one run stores the next one reads.

#include <optional>

#include "engine/backend/headless/headless_world.h"
#include "engine/testing/temp_folder.h"
#include "game/testing/game_test_world.h"

class AppRuns {
 public:
  // Ends the run before, if any (waiting for what it was still writing), and starts the next,
  // one frame in.
  engine::HeadlessWorld& Start() {
    run_.reset();
    GameTestWorld::Options options;
    options.userFolder = folder_.path();
    run_.emplace(options);
    run_->world().Step();
    return run_->world();
  }

  engine::HeadlessWorld& world() { return run_->world(); }

 private:
  engine::TempFolder folder_{"lumarith-runs"};
  std::optional<GameTestWorld> run_;
};
