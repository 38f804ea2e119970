// Lumarith's entry point: reads the command line, opens the window, builds the game's scene in
// it and runs the frame loop until the player leaves (or a script or screenshot is done).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/asset_folder.h"
#include "app/command_line.h"
#include "app/game_media.h"
#include "app/game_start.h"
#include "app/game_window.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "engine/app/application.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/backend/sdl/window_runtime.h"
#include "engine/core/log.h"
#include "engine/core/user_data.h"
#include "engine/random/random.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/game_time.h"
#include "game/scene/game_scene.h"
#include "game/screens/interface_style.h"

namespace {

// Returned for a command line or a script that cannot be read, so that a caller can tell bad input
// from a run that began and failed, which gives EXIT_FAILURE.
constexpr int kExitUsage = 2;

engine::sdl::RuntimeOptions RuntimeOptionsFor(const CommandLine& options,
                                              const std::filesystem::path& assets) {
  engine::sdl::RuntimeOptions runtime;
  runtime.window.size = options.size;
  // Below it a control would be under 44 pixels across or a text under 12 pixels high.
  runtime.window.minimumSize = InterfaceStyle::kSmallestWindow;
  runtime.window.fullscreen = options.fullscreen;
  runtime.multisamples = options.multisamples;
  // A scripted run must not move the player's own window the next time.
  runtime.window.rememberPlacement = !options.scripted();
  runtime.fontsFolder = assets / "fonts";
  if (options.scripted()) {
    runtime.fixedFrameTime = ScriptRunner::kFrameTime;
    runtime.neverIdle = true;
    runtime.onlySyntheticMouse = true;
  }
  return runtime;
}

// An explicit seed wins over everything else, in a scripted run too.
std::uint32_t SeedFor(const CommandLine& options) {
  if (options.seed) return *options.seed;
  // Scripted runs deal the same block every time; a player gets a new one each run.
  if (options.scripted()) return engine::Random::kDefaultSeed;
  // The cast keeps the low 32 bits of the tick count. Those change fastest, so runs started
  // moments apart still get different seeds.
  return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// What the kernel counts as this process's resident memory; 0 when it does not say.
long ResidentKilobytes() {
  // Where this file does not exist the stream fails to open, the first getline is false and the
  // result is 0.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// Works on the steady clock, so setting the system's time during startup cannot distort the
// figure.
long MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count());
}

int Run(const CommandLine& options, std::chrono::steady_clock::time_point started) {
  std::optional<Script> script;
  if (options.script) {
    std::string why;
    script = Script::Load(*options.script, &why);
    if (!script) {
      std::cerr << "lumarith: the script cannot be played: " << why << "\n";
      return kExitUsage;
    }
  }
  engine::Log::OpenFile(engine::UserData::Folder() / "lumarith.log");
  engine::Log::Info("Lumarith " + engine::Application::Version() + " starting");
  const std::optional<std::filesystem::path> assets = AssetFolder::Find(options.assets);
  if (!assets) {
    std::string looked;
    for (const auto& candidate : AssetFolder::Candidates(options.assets))
      looked += "\n  " + candidate.string();
    engine::Log::Error("Lumarith cannot find its content; it looked in:" + looked);
    return EXIT_FAILURE;
  }
  engine::Log::Info("Content from " + assets->string());

  engine::World world;
  // After the world's runtime reset, which puts the machine's clock back.
  if (options.devNow) {
    engine::Clock::SetCurrent(std::make_shared<engine::ShiftedClock>(*options.devNow));
    const engine::DateTime now = engine::Clock::Current()->Now();
    char moment[32];
    std::snprintf(moment, sizeof moment, "%04d-%02d-%02dT%02d:%02d:%02d", now.Year(), now.Month(),
                  now.Day(), now.Hour(), now.Minute(), now.Second());
    engine::Log::Info(std::string("The game's clock is set to ") + moment + " local (--dev-now)");
  }
  engine::Random::InitState(SeedFor(options));
  engine::sdl::WindowRuntime runtime;
  GameMedia media;
  // Decoded while the window and the GL driver come up, which take most of the start.
  media.StartReadingInterface(*assets);
  std::string error;
  if (!runtime.Start(RuntimeOptionsFor(options, *assets), &error)) {
    engine::Log::Error("Lumarith cannot start its window: " + error);
    return EXIT_FAILURE;
  }
  media.LoadSounds(*assets);
  std::vector<ContentProblem> problems = GameScene::Build({*assets, options.developerAids});
  for (ContentProblem& problem : GameMedia::CheckPictures(*assets)) {
    engine::Log::Error("Content: " + problem.Describe());
    problems.push_back(std::move(problem));
  }
  // A broken asset fails a scripted or counted run (the log names every problem); a player's
  // run goes on with what is whole.
  const bool contentWhole = problems.empty();
  media.LoadPictures(*assets, runtime);
  GameWindow gameWindow(runtime);

  int result = EXIT_SUCCESS;
  std::optional<ScriptRunner> runner;
  if (script) runner.emplace(std::move(*script), runtime);
  // The game starts after the first frame, as from a button of the first screen.
  bool gamePending = options.game.has_value();
  runtime.SetBeforeTick([&] {
    media.Update();
    gameWindow.BeforeTick();
    if (gamePending && engine::Time::frameCount() >= 1) {
      gamePending = false;
      media.FinishPictures();
      std::string why;
      if (!GameStart::Start({*options.game, options.sphere, options.fixedRotation}, &why)) {
        engine::Log::Error("Lumarith cannot start the game: " + why);
        result = EXIT_FAILURE;
        engine::Application::Quit();
      }
      return;
    }
    if (runner && !gamePending) runner->BeforeTick();
  });
  runtime.SetAfterDraw([&] {
    const std::uint64_t frame = runtime.stats().framesDrawn + 1;
    if (frame == 1)
      engine::Log::Info("First frame shown, " + std::to_string(MillisecondsSince(started)) +
                        " ms after start");
    if (runner) runner->AfterDraw();
    if (!options.frames && !options.screenshot) return;
    if (static_cast<int>(frame) < options.FramesToRun()) return;
    if (options.screenshot) {
      std::string why;
      if (!engine::sdl::SaveScreenshot(*options.screenshot, runtime.drawableSize(), &why)) {
        engine::Log::Error("The screenshot could not be saved: " + why);
        result = EXIT_FAILURE;
      } else {
        engine::Log::Info("Screenshot saved to " + options.screenshot->string());
      }
    }
    engine::Log::Info("Quitting after " + std::to_string(frame) + " frames; resident memory " +
                      std::to_string(ResidentKilobytes()) + " kB");
    engine::Application::Quit();
  });
  while (!engine::Application::QuitRequested()) runtime.RunFrame(world);
  if (runner) runner->GameQuit();
  if (runner && runner->failed()) result = EXIT_FAILURE;
  if (!contentWhole && options.scripted()) {
    engine::Log::Error("Lumarith stopping: " + std::to_string(problems.size()) +
                       " problems in the content");
    result = EXIT_FAILURE;
  }
  // Whatever the store holds reaches the disk before the process goes.
  engine::Application::Notify(engine::LifecycleEvent::Quitting);
  media.Close();
  runtime.Shutdown();
  engine::Log::Info("Lumarith stopping after " + std::to_string(runtime.stats().framesDrawn) +
                    " frames drawn in " + std::to_string(runtime.stats().ticks) + " ticks");
  engine::Log::CloseFile();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  // Taken before anything else, so the time logged for the first frame includes parsing and
  // loading.
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  const std::optional<CommandLine> options =
      CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) {
    std::cerr << "lumarith: " << error << "\nTry lumarith --help.\n";
    return kExitUsage;
  }
  // Help and version are answered before Run, so they open neither a log nor a window.
  if (options->help) {
    std::cout << CommandLine::Usage();
    return EXIT_SUCCESS;
  }
  if (options->version) {
    std::cout << "lumarith " << engine::Application::Version() << "\n";
    return EXIT_SUCCESS;
  }
  try {
    return Run(*options, started);
  } catch (const std::exception& failure) {
    // Run's locals, the window runtime among them, are already destroyed when this executes.
    engine::Log::Error(std::string("Lumarith stopped on an error: ") + failure.what());
    return EXIT_FAILURE;
  }
}
