// Opening the compendium and turning its pages through the real window backend (Mesa's
// software renderer under Xvfb), in a portrait and a landscape window: from the main menu,
// the compendium opens, every page is turned to the last and back, and it closes, twice per
// run (the first opening lays out and rasterises its labels for the first time; the second
// shows what a returning player sees). Each action happens at the start of a frame, so its
// cost falls in the frame it makes. Reports the worst frame's wall time (unpaced; the goal is
// none over 16 ms; under a software renderer the rasteriser's threads dominate it), the worst
// frame's main-thread CPU before presenting (the game's own share: events, tick, building the
// draw), the worst of the frames where nothing was asked for (what the renderer costs anyway),
// the first opening's frame and the mean frame, and the whole process's CPU time per frame (the
// rasteriser's threads too; unlike wall time, it does not move with the machine's load): the
// worst, and the mean over the frames of the page turns. Needs a display; skipped without one.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>

#include "bench/game_in_window.h"
#include "engine/backend/sdl/window_runtime.h"
#include "engine/core/user_data.h"
#include "engine/scene/world.h"
#include "engine/testing/temp_folder.h"
#include "game/scene/game_scene.h"
#include "game/screens/compendium/compendium_ui.h"
#include "game/screens/ui_manager.h"

namespace {

constexpr int kPages = 9;

double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}
constexpr int kSettleFrames = 30;

void BM_CompendiumOpenAndPageTurns(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  {
    bench::GameInWindow game("lumarith-compendium-bench");
    std::function<void()> action;
    std::string error;
    if (!game.Open(glm::ivec2(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))),
                   static_cast<int>(state.range(2)), &error, [&] {
                     if (action) std::exchange(action, nullptr)();
                   })) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine::World& world = game.world();
    engine::sdl::WindowRuntime& runtime = game.runtime();
    for (int i = 0; i < kSettleFrames; ++i) runtime.RunFrame(world);

    double worstWall = 0;
    double worstStill = 0;   // frames where nothing was asked for
    double worstAction = 0;  // frames that opened, turned or closed
    double worstMain = 0;
    double firstOpen = 0;
    double totalWall = 0;
    int frames = 0;
    double worstProcess = 0;
    double turningProcess = 0;  // over the frames of page turns
    int turningFrames = 0;
    bool turning = false;
    bool opened = false;
    const auto frame = [&](std::function<void()> act) {
      const bool still = !act;
      action = std::move(act);
      const auto start = std::chrono::steady_clock::now();
      const double processStart = ProcessCpuMs();
      runtime.RunFrame(world);
      const double wall =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      const double process = ProcessCpuMs() - processStart;
      worstProcess = std::max(worstProcess, process);
      if (turning) {
        turningProcess += process;
        ++turningFrames;
      }
      worstWall = std::max(worstWall, wall);
      (still ? worstStill : worstAction) = std::max(still ? worstStill : worstAction, wall);
      worstMain = std::max(
          worstMain, std::chrono::duration<double, std::milli>(runtime.stats().frameCpu).count());
      totalWall += wall;
      ++frames;
      return wall;
    };
    const auto settle = [&] {
      for (int i = 0; i < kSettleFrames; ++i) frame(nullptr);
    };
    for (auto _ : state) {
      // The state changes at the manager's tick: the frame after the request shows the screen.
      frame([] { UIManager::SetState(UIManager::State::compendium); });
      const double shown = frame(nullptr);
      if (!opened) firstOpen = shown;
      opened = true;
      settle();
      turning = true;
      for (int direction : {1, -1}) {
        for (int page = 1; page < kPages; ++page) {
          frame([direction] { CompendiumUI::Instance()->ChangePage(direction); });
          for (int i = 0; i < 5; ++i) frame(nullptr);
        }
      }
      turning = false;
      frame([] { CompendiumUI::Instance()->Close(); });
      settle();
    }
    state.counters["worst_frame_ms"] = worstWall;
    state.counters["worst_still_frame_ms"] = worstStill;
    state.counters["worst_action_frame_ms"] = worstAction;
    state.counters["worst_main_before_present_ms"] = worstMain;
    state.counters["first_open_ms"] = firstOpen;
    state.counters["mean_frame_ms"] = totalWall / std::max(frames, 1);
    state.counters["worst_process_cpu_ms"] = worstProcess;
    state.counters["turn_mean_process_cpu_ms"] = turningProcess / std::max(turningFrames, 1);
  }
}
BENCHMARK(BM_CompendiumOpenAndPageTurns)
    ->ArgNames({"width", "height", "msaa"})
    ->Args({540, 960, 4})
    ->Args({540, 960, 0})
    ->Args({1280, 720, 4})
    ->Args({1280, 720, 0})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
