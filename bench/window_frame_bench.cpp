// A steady frame of play through the real window backend: the giant game's block at size 6 (a
// standard game's), 8 (its own) and 12 (the largest the bench asks of it) at 1280x720 on whatever
// GL the display offers (Mesa's software renderer under Xvfb), one cube selected and pulsing, the
// game's clock running, the block still or turning a little every frame as under a dragging finger.
// Reports per frame: the main thread's CPU time (events, tick, drawing, present), the whole
// process's CPU time (a software renderer rasterises on threads of its own), wall time unpaced,
// draw calls, and heap allocations two ways: ours (the main thread's C++ allocations, which must be
// zero) and the whole process's (every thread, malloc included: the GL driver's too, which must not
// grow with the cube count). Needs a display; skipped without one.

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdlib>

#include <glm/gtc/quaternion.hpp>

#include "app/game_start.h"
#include "bench/alloc_counter.h"
#include "bench/game_in_window.h"
#include "bench/headless_game.h"
#include "engine/backend/sdl/window_runtime.h"
#include "engine/core/user_data.h"
#include "engine/scene/world.h"
#include "engine/testing/temp_folder.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/scene/game_scene.h"
#include "game/screens/ui_manager.h"

namespace {

double CpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_WindowSteadyFrame(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  {
    bench::GameInWindow game("lumarith-frame-bench");
    std::string error;
    if (!game.Open(glm::ivec2(1280, 720), static_cast<int>(state.range(0)), &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine::World& world = game.world();
    engine::sdl::WindowRuntime& runtime = game.runtime();
    runtime.RunFrame(world);
    // Taken as played before: a first play opens on its instructions, a window with a dimming
    // sheet over the block, and the frames measured would be that window's, not play's.
    GameType* type = bench::PlayedType("GiantGame");
    if (!type) {
      state.SkipWithError("no GiantGame type");
      return;
    }
    type->blockSize = static_cast<int>(state.range(1));
    const bool turning = state.range(2) != 0;
    if (!GameStart::Start({"GiantGame"}, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    for (int i = 0; i < 240; ++i) runtime.RunFrame(world);  // the block assembles
    if (UIManager::GetState() != UIManager::State::gameInProgress) {
      state.SkipWithError("the game is not in play");
      return;
    }
    GameBlock* block = Game::current()->gameBlock();
    block->cubes.front()->ReportTap();  // selected: it pulses and glows
    for (int i = 0; i < 60; ++i) runtime.RunFrame(world);

    const std::uint64_t allocations = bench::AllocationCount();
    const std::uint64_t processAllocations = bench::ProcessAllocationCount();

    const double mainStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    double beforePresent = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    float angle = 0;
    for (auto _ : state) {
      if (turning) {
        angle += 0.01f;
        block->PlaceCubesHolder(glm::angleAxis(angle, glm::normalize(glm::vec3(0.3f, 1, 0.1f))));
      }
      runtime.RunFrame(world);
      beforePresent += std::chrono::duration<double>(runtime.stats().frameCpu).count();
    }
    // Read before the counters below are made: making them allocates.
    const std::uint64_t allocated = bench::AllocationCount() - allocations;
    const std::uint64_t processAllocated = bench::ProcessAllocationCount() - processAllocations;
    const double frames = static_cast<double>(state.iterations());
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    state.counters["main_ms"] = (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart) * 1e3 / frames;
    state.counters["main_before_present_ms"] = beforePresent * 1e3 / frames;
    state.counters["process_ms"] =
        (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) * 1e3 / frames;
    state.counters["wall_ms"] = wall * 1e3 / frames;
    state.counters["allocs"] = static_cast<double>(allocated) / frames;
    state.counters["process_allocs"] = static_cast<double>(processAllocated) / frames;
    state.counters["draw_calls"] = runtime.stats().drawCalls;
    state.counters["cubes"] = runtime.stats().scene.cubes;
    state.counters["enclosed"] = runtime.stats().scene.enclosed;
  }
}
BENCHMARK(BM_WindowSteadyFrame)
    ->ArgNames({"msaa", "size", "turning"})
    ->Args({4, 8, 0})
    ->Args({0, 6, 0})
    ->Args({0, 6, 1})
    ->Args({0, 8, 0})
    ->Args({0, 8, 1})
    ->Args({0, 12, 0})
    ->Args({0, 12, 1})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace
