// Lumarith's entry point. Until the window backend arrives it brings the game's scene up on the
// headless runtime, runs a few frames and leaves, with success only when the content checked
// whole, so that a fresh machine can prove the build and its assets run.

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/core/user_data.h"
#include "game/scene/game_scene.h"

namespace {

constexpr int kSmokeFrames = 60;

}  // namespace

int main() {
  try {
    engine::HeadlessWorld world;
    engine::Log::OpenFile(engine::UserData::Folder() / "lumarith.log");
    const std::vector<ContentProblem> problems = GameScene::Build({LUMARITH_ASSETS_DIR});
    engine::Log::Info("Lumarith " + engine::Application::Version() + " starting");
    for (int frame = 0; frame < kSmokeFrames && !engine::Application::QuitRequested(); ++frame)
      world.Step();
    engine::Application::Notify(engine::LifecycleEvent::Quitting);
    // A broken asset fails the run: the log above names every problem.
    if (!problems.empty())
      engine::Log::Error("Lumarith stopping: " + std::to_string(problems.size()) +
                         " problems in the content");
    else
      engine::Log::Info("Lumarith stopping");
    engine::Log::CloseFile();
    return problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Lumarith stopped on an error: ") + error.what());
    return EXIT_FAILURE;
  }
}
