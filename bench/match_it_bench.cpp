// A whole Match It game played through the pointer by its headless player at 60 frames a second:
// the target's pair where it shows, a pass or the bar's run-out where it does not. After every
// target the game runs a few frames on its own (the bar draining), and those frames are where
// allocations are counted.

#include <benchmark/benchmark.h>

#include <optional>

#include "bench/alloc_counter.h"
#include "bench/headless_game.h"
#include "engine/prefs/preference_store.h"
#include "engine/random/random.h"
#include "game/block/game_block.h"
#include "game/common/string_extensions.h"
#include "game/rules/game_type.h"
#include "game/rules/match_it.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_test_world.h"
#include "game/testing/match_it_player.h"

namespace {

void BM_PlayMatchIt(benchmark::State& state) {
  constexpr int kIdleFramesPerTarget = 3;
  bench::IdleAllocations idle;
  MatchItPlayer::Outcome outcome;
  std::optional<GameTestWorld> testWorld;
  for (auto _ : state) {
    state.PauseTiming();
    engine::HeadlessWorld& world = bench::FreshWorld(testWorld);
    engine::Random::InitState(0x5EED1234u);
    GameType* type = bench::PlayedType("MatchIt");
    state.ResumeTiming();
    Game* game = bench::StartFlownIn(world, *type);
    MatchItPlayer player(world);
    outcome = {};
    while (!game->gameBlock()->cubes.empty()) {
      const MatchItPlayer::Outcome played = player.Play(1);
      outcome.pairsTapped += played.pairsTapped;
      outcome.passesUsed += played.passesUsed;
      outcome.targetsWaitedOut += played.targetsWaitedOut;
      if (played == MatchItPlayer::Outcome{}) break;
      // The frames after the last pair end the game; they are not between taps.
      if (game->gameBlock()->cubes.empty()) break;
      idle.Begin();
      world.Steps(kIdleFramesPerTarget);
      idle.End(kIdleFramesPerTarget);
    }
    world.Step();
    bench::ExpectWon(state);
  }
  testWorld.reset();
  state.counters["idle_allocs_per_frame"] = idle.perFrame();
  state.counters["pairs_tapped"] = outcome.pairsTapped;
  state.counters["passes"] = outcome.passesUsed;
  state.counters["run_outs"] = outcome.targetsWaitedOut;
}
BENCHMARK(BM_PlayMatchIt)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
