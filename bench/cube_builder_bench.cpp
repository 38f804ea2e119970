// The costs of Cube Builder on the shipped content: a whole seeded game played by its bot at 60
// frames a second, with the allocations of the frames in which the player only watches, and
// one batch shown and flown in.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "bench/alloc_counter.h"
#include "bench/headless_game.h"
#include "engine/random/random.h"
#include "engine/time/game_time.h"
#include "engine/tween/tweens.h"
#include "game/rules/cube_builder.h"
#include "game/screens/ui_manager.h"
#include "game/testing/cube_builder_player.h"
#include "game/testing/game_starter.h"
#include "game/testing/game_test_world.h"

namespace {

constexpr std::uint32_t kSeed = 0x5EED1234;

// A whole game from its start to its win. The frames the bot spends waiting (for a batch to
// land, for the next batch) are the frames between taps, where allocations are counted.
void BM_PlayCubeBuilderGame(benchmark::State& state) {
  bench::IdleAllocations idle;
  std::int64_t frames = 0;
  std::optional<GameTestWorld> testWorld;
  for (auto _ : state) {
    state.PauseTiming();
    engine::HeadlessWorld& world = bench::FreshWorld(testWorld);
    engine::Random::InitState(kSeed);
    auto* game = static_cast<CubeBuilder*>(StartGame(world, {"CubeBuilder"}));
    if (!game) {
      state.SkipWithError("the game did not start");
      break;
    }
    CubeBuilderPlayer player(world, *game);
    player.watchOneFrame = [&world, &idle] {
      idle.Begin();
      world.Step();
      // The frames that end the game (won, then its window asked for) are not between taps.
      if (!Game::LastGameWon()) idle.End(1);
    };
    const std::uint64_t firstFrame = engine::Time::frameCount();
    state.ResumeTiming();
    player.PlayToEnd();
    world.Step();
    state.PauseTiming();
    frames += static_cast<std::int64_t>(engine::Time::frameCount() - firstFrame);
    bench::ExpectWon(state);
    state.ResumeTiming();
  }
  testWorld.reset();
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["idle_frames"] =
      benchmark::Counter(static_cast<double>(idle.frames()), benchmark::Counter::kAvgIterations);
  state.counters["idle_allocs_per_frame"] = idle.perFrame();
}
BENCHMARK(BM_PlayCubeBuilderGame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The largest timed batch (5 from the queue's front, 7 from deeper in) shown with its flight
// started. A game whose queue runs short is restarted, outside the timing.
void BM_InsertCubeBuilderBatch(benchmark::State& state) {
  GameTestWorld testWorld;
  engine::HeadlessWorld& world = testWorld.world();
  world.Step();
  engine::Random::InitState(kSeed);
  auto* game = static_cast<CubeBuilder*>(StartGame(world, {"CubeBuilder"}));
  if (!game) {
    state.SkipWithError("the game did not start");
    return;
  }
  constexpr int kLargestBatch = CubeBuilder::kBatchFront + CubeBuilder::kBatchSpreadMost;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (game->inactiveFaceCubes().size() < static_cast<std::size_t>(kLargestBatch)) {
      game->RestartGame();
      world.Step();
    }
    // The flights of earlier batches are not this batch's cost.
    engine::Tweens::KillAll();
    const std::uint64_t before = bench::AllocationCount();
    state.ResumeTiming();
    game->InsertCubes(CubeBuilder::kBatchFront, CubeBuilder::kBatchSpreadMost, true);
    state.PauseTiming();
    allocations += static_cast<std::int64_t>(bench::AllocationCount() - before);
    state.ResumeTiming();
  }
  state.counters["allocs_per_batch"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_InsertCubeBuilderBatch)->Unit(benchmark::kMicrosecond);

}  // namespace
