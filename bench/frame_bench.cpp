// One steady frame of a busy game, headless: 1000 running tweens (the selection pulses and
// moving cubes), 1000 tasks waiting on their components, 500 components ticking. Reports the
// time and the heap allocations per frame; a steady frame must allocate nothing.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include <glm/glm.hpp>

#include "bench/alloc_counter.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/task.h"
#include "engine/tween/tweens.h"

namespace {

constexpr int kTweens = 1000;
constexpr int kTickers = 500;
constexpr int kTasksPerTicker = 2;
constexpr int kWarmUpFrames = 120;

class Ticker : public engine::Component {
 public:
  int ticks = 0;

 protected:
  void OnTick() override { ++ticks; }
};

// Stays waiting for the whole run.
engine::Task LongWait() {
  co_await engine::Wait(1.0e6f);
}

// Wakes every `seconds` of game time, so some tasks resume in every frame.
engine::Task WaitLoop(float seconds) {
  for (;;) co_await engine::Wait(seconds);
}

void BuildScene() {
  engine::Tweens::SetCapacity(4000, 50);
  engine::World::Current().ReserveComponents(kTickers + 16);
  engine::World::Current().tasks().Reserve(kTickers * kTasksPerTicker + 16);
  for (int i = 0; i < kTweens; ++i) {
    engine::Transform& cube = engine::SceneObject::Create("cube")->transform();
    if (i % 2 == 0) {
      engine::Tweens::Scale(cube, 1.25f, 0.5f)
          .SetEase(engine::Ease::Linear)
          .SetLoops(-1, engine::LoopType::Yoyo)
          .SetAutoKill(false);
    } else {
      engine::Tweens::MoveLocal(cube, glm::vec3(float(i), 2.0f, 3.0f), 0.75f)
          .SetEase(engine::Ease::OutBack)
          .SetLoops(-1, engine::LoopType::Restart);
    }
  }
  for (int i = 0; i < kTickers; ++i) {
    Ticker* ticker = engine::SceneObject::Create("ticker")->AddComponent<Ticker>();
    ticker->StartTask(LongWait());
    ticker->StartTask(WaitLoop(0.1f + 0.05f * float(i % 20)));
  }
}

void BM_SteadyFrame(benchmark::State& state) {
  engine::HeadlessWorld world;
  BuildScene();
  world.Steps(kWarmUpFrames);
  if (engine::Tweens::ActiveTweenCount() != kTweens ||
      world.tasks().RunningCount() != kTickers * kTasksPerTicker) {
    state.SkipWithError("the scene is not in its steady state");
    return;
  }
  const std::uint64_t before = bench::AllocationCount();
  const auto began = std::chrono::steady_clock::now();
  for (auto _ : state) world.Step();
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - began;
  state.counters["allocs/frame"] = benchmark::Counter(double(bench::AllocationCount() - before),
                                                      benchmark::Counter::kAvgIterations);
  state.counters["ms/frame"] = spent.count() / double(state.iterations());
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
