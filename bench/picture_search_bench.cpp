// The costs of Picture Search on the shipped content: the pool built with its forty pairs per
// design, and a whole game played at 60 frames a second by a player that remembers what it has
// seen turned up, with the heap allocations of the frames between its taps counted.

#include <benchmark/benchmark.h>

#include <optional>

#include "bench/alloc_counter.h"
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
    world.reset();
    world.emplace();
    world->world().Step();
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
  std::int64_t idleAllocations = 0;
  std::int64_t idleFrames = 0;
  std::int64_t wrongPairs = 0;
  std::optional<GameTestWorld> testWorld;
  for (auto _ : state) {
    state.PauseTiming();
    testWorld.reset();
    testWorld.emplace();
    engine::HeadlessWorld& world = testWorld->world();
    world.Step();
    GameType* type = GameType::Find("PictureSearch");
    engine::PreferenceStore::SetString(StringExtensions::SplitCamelCase(type->name), "Played");
    state.ResumeTiming();
    auto* game = static_cast<PictureSearch*>(type->CreateGameInstance());
    game->CreateGame(type);
    world.RunFor(type->assembleDuration + 0.1f);
    PictureSearchPlayer player(world);
    player.waitsOutWrongPairs = false;
    while (!game->gameBlock()->cubes.empty() && player.PlayTurn()) {
      // The frames after the last pair end the game; they are not between taps.
      if (game->gameBlock()->cubes.empty()) break;
      const std::uint64_t before = bench::AllocationCount();
      int frames = 0;
      while (!game->revealedCubes.empty()) {
        world.Step();
        ++frames;
      }
      world.Steps(kSettleFrames);
      idleAllocations += static_cast<std::int64_t>(bench::AllocationCount() - before);
      idleFrames += frames + kSettleFrames;
    }
    wrongPairs += player.wrongPairs();
    world.Step();
    if (UIManager::GetState() != UIManager::State::pointsGameWon)
      state.SkipWithError("the game did not end won");
  }
  testWorld.reset();
  state.counters["idle_allocs_per_frame"] =
      idleFrames ? static_cast<double>(idleAllocations) / static_cast<double>(idleFrames) : 0;
  state.counters["idle_frames"] =
      benchmark::Counter(static_cast<double>(idleFrames), benchmark::Counter::kAvgIterations);
  state.counters["wrong_pairs"] =
      benchmark::Counter(static_cast<double>(wrongPairs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayPictureSearch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
