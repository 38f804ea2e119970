// The costs of the game's core on the shipped content: building the cube pool, building blocks
// from it, and a whole standard game played by a headless player at 60 frames a second.

#include <benchmark/benchmark.h>

#include <optional>

#include "bench/alloc_counter.h"
#include "bench/headless_game.h"
#include "engine/prefs/preference_store.h"
#include "game/block/cubes_collection.h"
#include "game/block/game_block.h"
#include "game/common/string_extensions.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_test_world.h"
#include "game/testing/headless_player.h"

namespace {

void BM_BuildCubePool(benchmark::State& state) {
  std::optional<GameTestWorld> world;
  for (auto _ : state) {
    state.PauseTiming();
    world.reset();
    world.emplace();
    world->world().Step();
    CubesCollection* collection = CubesCollection::Instance();
    state.ResumeTiming();
    collection->GenerateAvailableBlocksPool(true);
    benchmark::DoNotOptimize(collection->availableCubePairsPool.size());
  }
  world.reset();
}
BENCHMARK(BM_BuildCubePool)->Unit(benchmark::kMillisecond)->Iterations(5);

// Creating a block of `size` from the built pool, then giving it back.
void BM_CreateBlock(benchmark::State& state) {
  GameTestWorld world;
  world.world().Step();
  GameType* type = GameType::Find("StandardGame");
  type->blockSize = static_cast<int>(state.range(0));
  engine::PreferenceStore::SetString(StringExtensions::SplitCamelCase(type->name), "Played");
  Game* game = type->CreateGameInstance();
  game->CreateGame(type);
  GameBlock* block = game->gameBlock();
  for (auto _ : state) {
    block->ClearBlock();
    block->CreateBlock(type->origin, type->blockSize, type->blockLayout());
    benchmark::DoNotOptimize(block->cubes.size());
  }
}
BENCHMARK(BM_CreateBlock)->Arg(6)->Arg(8)->Unit(benchmark::kMicrosecond);

// A whole size-6 standard game cleared pair by pair through the pointer; after every pair the
// game runs a few frames on its own, and those frames are where allocations are counted.
void BM_PlayStandardGame(benchmark::State& state) {
  constexpr int kIdleFramesPerPair = 3;
  bench::IdleAllocations idle;
  std::optional<GameTestWorld> testWorld;
  for (auto _ : state) {
    state.PauseTiming();
    engine::HeadlessWorld& world = bench::FreshWorld(testWorld);
    GameType* type = bench::PlayedType("StandardGame");
    state.ResumeTiming();
    Game* game = bench::StartFlownIn(world, *type);
    HeadlessPlayer player(world);
    while (!game->gameBlock()->cubes.empty() && player.TapNextPair()) {
      // The frames after the last pair end the game; they are not between taps.
      if (game->gameBlock()->cubes.empty()) break;
      idle.Begin();
      world.Steps(kIdleFramesPerPair);
      idle.End(kIdleFramesPerPair);
    }
    world.Step();
    bench::ExpectWon(state);
  }
  testWorld.reset();
  state.counters["idle_allocs_per_frame"] = idle.perFrame();
}
BENCHMARK(BM_PlayStandardGame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
