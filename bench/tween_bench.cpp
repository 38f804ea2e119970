// Costs of the tween facility in play: starting a tween or a sequence, running it through the
// frame that completes it, and recycling it. Both must allocate nothing once the pools are warm.

#include <benchmark/benchmark.h>

#include <glm/glm.hpp>

#include "bench/alloc_counter.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"

namespace {

constexpr int kWarmUpRuns = 64;

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/iter"] = benchmark::Counter(double(bench::AllocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
}

// A cube's show-up: scale to 1 with out-back easing, a completion callback, and the frame that
// ends it (zero length, so each iteration is one start, one step, one completion).
void BM_TweenStartAndComplete(benchmark::State& state) {
  engine::HeadlessWorld world;
  engine::Tweens::SetCapacity(4000, 50);
  engine::Transform& cube = engine::SceneObject::Create("cube")->transform();
  int completed = 0;
  auto start = [&] {
    engine::Tweens::Scale(cube, 1.0f, 0.0f).SetEase(engine::Ease::OutBack).OnComplete([&completed] {
      ++completed;
    });
    world.Step();
  };
  for (int i = 0; i < kWarmUpRuns; ++i) start();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) start();
  ReportAllocations(state, before);
  if (completed != kWarmUpRuns + static_cast<int>(state.iterations()))
    state.SkipWithError("a tween did not complete");
}
BENCHMARK(BM_TweenStartAndComplete);

// The combo label's sequence: three tweens inserted, linear sequence ease, run to its end.
void BM_SequenceStartAndComplete(benchmark::State& state) {
  engine::HeadlessWorld world;
  engine::Tweens::SetCapacity(4000, 50);
  engine::SceneObject* label = engine::SceneObject::Create("combo");
  engine::Transform& transform = label->transform();
  engine::Graphic* text = label->AddComponent<engine::Graphic>();
  int completed = 0;
  auto run = [&] {
    engine::Tweens::CreateSequence()
        .Insert(0, engine::Tweens::MoveLocalY(transform, 7, 0).SetRelative())
        .Insert(0, engine::Tweens::Scale(transform, 1, 0).SetEase(engine::Ease::OutBounce))
        .Insert(0, engine::Tweens::Color(*text, glm::vec4(0, 1, 0, 0), 0))
        .SetEase(engine::Ease::Linear)
        .OnComplete([&completed] { ++completed; });
    world.Step();
  };
  for (int i = 0; i < kWarmUpRuns; ++i) run();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) run();
  ReportAllocations(state, before);
  if (completed != kWarmUpRuns + static_cast<int>(state.iterations()))
    state.SkipWithError("a sequence did not complete");
}
BENCHMARK(BM_SequenceStartAndComplete);

}  // namespace
