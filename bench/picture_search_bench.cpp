// The costs of Picture Search on the shipped content: the pool built with its forty pairs per
// design, and a whole game played at 60 frames a second by a player that remembers what it has
// seen turned up, with the heap allocations of the frames between its taps counted.

#include <benchmark/benchmark.h>

#include <optional>

#include "bench/alloc_counter.h"
#include "bench/headless_game.h"
#include "engine/prefs/preference_store.h"
#include "game/block/cubes_collection.h"
#include "game/block/game_block.h"
#include "game/common/string_extensions.h"
#include "game/rules/game_type.h"
#include "game/rules/picture_search.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_test_world.h"
#include "game/testing/picture_search_player.h"

namespace {

void BM_BuildPictureSearchPool(benchmark::State& state) {
  std::optional<GameTestWorld> world;
  for (auto _ : state) {
    state.PauseTiming();
    bench::FreshWorld(world);
    CubesCollection* collection = CubesCollection::Instance();
    CubesCollection::SetPoolElementCount(PictureSearch::kPoolPairsPerDesign);
    state.ResumeTiming();
    collection->GenerateAvailableBlocksPool(true);
    benchmark::DoNotOptimize(collection->availableCubePairsPool.size());
    state.counters["pairs"] = static_cast<double>(collection->availableCubePairsPool.size());
    if (collection->poolCountPerDesign() != PictureSearch::kPoolPairsPerDesign)
      state.SkipWithError("the pool was not built with Picture Search's pairs per design");
  }
  world.reset();
}
BENCHMARK(BM_BuildPictureSearchPool)->Unit(benchmark::kMillisecond)->Iterations(5);

// After every turn of two cubes the frames until the block is still again (the turns over, a
// wrong pair's second on show and its turn-down) are where allocations are counted.
void BM_PlayPictureSearch(benchmark::State& state) {
  constexpr int kSettleFrames = 3;
  bench::IdleAllocations idle;
  std::int64_t wrongPairs = 0;
  std::optional<GameTestWorld> testWorld;
  for (auto _ : state) {
    state.PauseTiming();
    engine::HeadlessWorld& world = bench::FreshWorld(testWorld);
    GameType* type = bench::PlayedType("PictureSearch");
    state.ResumeTiming();
    auto* game = static_cast<PictureSearch*>(bench::StartFlownIn(world, *type));
    PictureSearchPlayer player(world);
    player.waitsOutWrongPairs = false;
    while (!game->gameBlock()->cubes.empty() && player.PlayTurn()) {
      // The frames after the last pair end the game; they are not between taps.
      if (game->gameBlock()->cubes.empty()) break;
      idle.Begin();
      int frames = 0;
      while (!game->revealedCubes.empty()) {
        world.Step();
        ++frames;
      }
      world.Steps(kSettleFrames);
      idle.End(frames + kSettleFrames);
    }
    wrongPairs += player.wrongPairs();
    world.Step();
    bench::ExpectWon(state);
  }
  testWorld.reset();
  state.counters["idle_allocs_per_frame"] = idle.perFrame();
  state.counters["idle_frames"] =
      benchmark::Counter(static_cast<double>(idle.frames()), benchmark::Counter::kAvgIterations);
  state.counters["wrong_pairs"] =
      benchmark::Counter(static_cast<double>(wrongPairs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayPictureSearch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
