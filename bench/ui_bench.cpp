// The interface's frame through the real window backend on an offscreen context (under Xvfb,
// Mesa's software renderer): a typical screen at 1280 × 720, with its labels steady and with the
// score and the clock changing every frame. Reports the CPU time of UiRenderer::Draw, the same
// with glFinish (the software rasteriser's share too), draw calls and heap allocations per frame.
// `ms/Draw` is the time inside UiRenderer::Draw alone; `ms/frame` adds clearing the framebuffer.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "bench/alloc_counter.h"
#include "engine/app/screen.h"
#include "engine/backend/sdl/testing/offscreen_context.h"
#include "engine/backend/sdl/testing/sample_interface.h"
#include "engine/backend/sdl/ui_renderer.h"
#include "engine/scene/world.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kWarmUpFrames = 30;

enum class Labels { Steady, Counting };

void RunUiFrame(benchmark::State& state, Labels labels, bool finish) {
  engine::sdl::testing::OffscreenContext context;
  std::string error;
  if (!context.Open(kWidth, kHeight, &error)) {
    state.SkipWithError(("no GL context (run under xvfb-run): " + error).c_str());
    return;
  }
  std::optional<engine::World> world;
  world.emplace();
  engine::Screen::SetSize(kWidth, kHeight);
  engine::sdl::UiRenderer renderer;
  if (!renderer.Init(context.dialect(), std::filesystem::path(LUMARITH_ASSETS_DIR) / "fonts",
                     &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // A steady frame's shaders: the lean ones ready, as the window has them once it rests.
  while (renderer.WantsWarmUp()) renderer.WarmUp();
  const engine::sdl::testing::SampleInterface sample = engine::sdl::testing::BuildSampleInterface();
  std::chrono::duration<double, std::milli> inDraw{0};
  char score[32];
  char time[32];
  int frame = 0;
  const auto step = [&] {
    if (labels == Labels::Counting) {
      // What the game does each frame: a new score and clock, formatted into fixed buffers.
      std::snprintf(score, sizeof score, "%d,%03d", 12 + frame / 1000 % 10, frame % 1000);
      std::snprintf(time, sizeof time, "%02d:%02d", frame / 60 % 60, frame % 60);
      sample.score->SetText(score);
      sample.time->SetText(time);
    }
    ++frame;
    context.Clear({0, 0, 0, 1});
    const auto drawBegan = std::chrono::steady_clock::now();
    renderer.Draw(kWidth, kHeight);
    if (finish) glFinish();
    inDraw += std::chrono::steady_clock::now() - drawBegan;
  };
  // Every digit at every size the screen uses is cached before timing starts.
  for (int i = 0; i < kWarmUpFrames + 100; ++i) step();
  glFinish();

  inDraw = {};
  const std::uint64_t allocationsBefore = bench::AllocationCount();
  const auto began = std::chrono::steady_clock::now();
  for (auto _ : state) step();
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - began;
  state.counters["allocs/frame"] = benchmark::Counter(
      double(bench::AllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
  state.counters["ms/frame"] = spent.count() / double(state.iterations());
  state.counters["ms/Draw"] = inDraw.count() / double(state.iterations());
  state.counters["draws"] = renderer.drawCallsLastFrame();
  state.counters["quads"] = renderer.quadsLastFrame();
  renderer.Shutdown();
}

void BM_UiFrameSteady(benchmark::State& state) {
  RunUiFrame(state, Labels::Steady, false);
}
void BM_UiFrameCountingLabels(benchmark::State& state) {
  RunUiFrame(state, Labels::Counting, false);
}
void BM_UiFrameSteadyWithGlFinish(benchmark::State& state) {
  RunUiFrame(state, Labels::Steady, true);
}
BENCHMARK(BM_UiFrameSteady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrameCountingLabels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrameSteadyWithGlFinish)->Unit(benchmark::kMicrosecond);

}  // namespace
